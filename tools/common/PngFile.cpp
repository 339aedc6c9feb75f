#include "tools/common/PngFile.h"

#include "tools/common/Replacement.h"

void replaceWithPng (const juce::File& file, const juce::Image& image)
{
    Replacement png (file);
    const bool encoded = juce::PNGImageFormat().writeImageToStream (image, png.file());
    png.check();

    if (! encoded)
        png.fail ("the PNG encoder failed");

    png.commit ([&image] (const juce::File& written)
    {
        juce::FileInputStream in (written);
        const auto back = juce::PNGImageFormat().decodeImage (in);

        return back.isValid() && back.getBounds() == image.getBounds()
                   ? juce::String()
                   : "it does not read back as a " + juce::String (image.getWidth()) + " x " + juce::String (image.getHeight()) + " PNG";
    });
}
