/*
 * Paints the icon back to front into a new image: card, outline, glow, cable, node. Each measure
 * is a fraction multiplied by the side in pixels, so a new size needs no other numbers.
 */
#include "editor/Icon.h"

#include "editor/Palette.h"
#include "editor/PanelLayout.h"

namespace icon
{
    // Fractions of the icon's side, so that every size shows the same picture.
    constexpr float margin = 0.04f, corner = 0.2f, outline = 0.035f;
    constexpr float stroke = 0.1f, glow = 0.24f, node = 0.11f;
    // The Z: top bar, diagonal, bottom bar.
    constexpr float zLeft = 0.27f, zRight = 0.73f, zTop = 0.29f, zBottom = 0.71f;
}

juce::Image icon::draw (int size)
{
    // Cleared on creation, which leaves the margin and the rounded corners transparent.
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    const auto s = (float) size;
    const auto at = [s] (float x, float y) { return juce::Point<float> (x * s, y * s); };

    const auto card = juce::Rectangle<float> (s, s).reduced (margin * s);
    g.setColour (juce::Colour (panel::colours::background));
    g.fillRoundedRectangle (card, corner * s);
    g.setColour (juce::Colour (palette::blue).withAlpha (0.7f));
    // A stroke is centred on its path, so half its width is taken off first: at size 100 the card
    // starts at 4, the path at 5.75, and the 3.5 wide line ends flush with the card.
    g.drawRoundedRectangle (card.reduced (outline * s / 2.0f), corner * s, outline * s);

    juce::Path z;
    z.startNewSubPath (at (zLeft, zTop));
    z.lineTo (at (zRight, zTop));
    z.lineTo (at (zLeft, zBottom));
    z.lineTo (at (zRight, zBottom));

    const juce::ColourGradient cable (juce::Colour (palette::cyan), at (zLeft, zTop),
                                      juce::Colour (palette::pink), at (zRight, zBottom), false);
    const auto line = [s] (float width)
    {
        return juce::PathStrokeType (width * s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    };

    g.setGradientFill (cable);
    // Opacity changes the fill already set, so it follows setGradientFill(); raising it again
    // below reuses the same gradient for the narrower line.
    g.setOpacity (0.2f);
    g.strokePath (z, line (glow));
    g.setOpacity (1.0f);
    g.strokePath (z, line (stroke));

    // The mix node where the diagonal crosses the middle.
    const auto centre = at (0.5f, 0.5f);
    g.setColour (juce::Colour (palette::silver));
    g.fillEllipse (juce::Rectangle<float> (node * s, node * s).withCentre (centre));
    return image;
}
