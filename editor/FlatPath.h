#pragma once

#include <juce_graphics/juce_graphics.h>

/** A curved path as straight lines, flattened at the pixel scale it is painted at but kept
    in the path's own coordinates. The renderer flattens a filled curve where it paints it,
    after moving it to where the window's repaint begins, so a small curve such as a dot,
    filled anew in every frame, could get other lines, and other edge pixels, from frame to
    frame; lines stay put. The kept pictures of the card boxes and the mix node use it too,
    so that they hold the pixels that a painting of the whole panel gives.
*/
inline juce::Path flatPath (const juce::Path& curved, float scale)
{
    juce::Path flat;
    juce::PathFlatteningIterator i (curved, juce::AffineTransform::scale (scale));

    while (i.next())
    {
        if (i.subPathIndex == 0)
            flat.startNewSubPath (i.x1 / scale, i.y1 / scale);

        flat.lineTo (i.x2 / scale, i.y2 / scale);

        if (i.closesSubPath)
            flat.closeSubPath();
    }

    return flat;
}

/** The ellipse within `area`, as Graphics::fillEllipse fills it, in lines (see flatPath()). */
inline juce::Path flatEllipse (juce::Rectangle<float> area, float scale)
{
    juce::Path ellipse;
    ellipse.addEllipse (area);
    return flatPath (ellipse, scale);
}
