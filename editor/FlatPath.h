#pragma once

#include <juce_graphics/juce_graphics.h>

/** A curved path as straight lines, flattened at the pixel scale it is painted at but kept
    in the path's own coordinates. The renderer flattens a filled curve where it paints it,
    after moving it to where the window's repaint begins, so a small curve such as a dot
    could get other lines, and other edge pixels, from frame to frame; lines stay put.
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
