/*
 * Encodes a picture to PNG in memory, writes the bytes through a Replacement and has its commit
 * decode the result before the rename.
 */
#include "tools/common/PngFile.h"

#include "tools/common/Replacement.h"

void replaceWithPng (const juce::File& file, const juce::Image& image)
{
    // Encoded in memory, then written to the file in one checked call.
    juce::MemoryOutputStream encoded;
    const bool ok = juce::PNGImageFormat().writeImageToStream (image, encoded);
    Replacement png (file);

    // Checked only once png exists, so that the Failure can name the target.
    if (! ok)
        png.fail ("the PNG encoder failed");

    // The result needs no test here: commit throws on a write error that png has kept.
    png.write (encoded.getData(), encoded.getDataSize());
    png.commit ([&image] (const juce::File& written)
    {
        juce::FileInputStream in (written);
        const auto back = juce::PNGImageFormat().decodeImage (in);

        return back.isValid() && back.getBounds() == image.getBounds()
                   ? juce::String()
                   : "it does not read back as a " + juce::String (image.getWidth()) + " x " + juce::String (image.getHeight()) + " PNG";
    });
}
