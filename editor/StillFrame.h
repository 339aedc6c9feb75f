#pragma once

#include <functional>

#include <juce_graphics/juce_graphics.h>

/** The parts of the editor's frames that stay still, held at the pixel scale they
    are shown at, in two opaque layers of the editor's size: the panel without what
    moves every frame, and the same with the controls painted over it. Each layer is
    repainted only where it went stale, with the same transform as the window, so a
    copy at whole device pixels gives exactly the pixels that painting would.
*/
class StillFrame
{
public:
    using Painter = std::function<void (juce::Graphics&)>;

    explicit StillFrame (juce::Rectangle<int> editorBounds);

    /** Makes the layers ready for frames at `scale`; false if that scale cannot be shown
        from them at whole pixels. A new scale makes everything stale. */
    bool prepare (float scale);

    /** Areas in editor coordinates whose pixels may have changed. */
    void panelChanged (juce::Rectangle<int> area);
    void controlChanged (juce::Rectangle<int> area);

    /** Repaints the stale areas: `panel` paints the still panel, `controls` the controls over it.
        A control is repainted whole wherever it went stale, at `controlBounds`. */
    void refresh (const Painter& panel, const Painter& controls, const juce::RectangleList<int>& controlBounds);

    /** True while `area` of the controls layer can be shown at whole device pixels. */
    bool canShow (juce::Rectangle<int> area) const noexcept;

    void showPanel (juce::Graphics&, juce::Rectangle<int> area) const;
    void showControl (juce::Graphics&, juce::Rectangle<int> bounds) const;

    /** How many editor pixels make whole device pixels at the current scale. */
    int alignment() const noexcept   { return pixelAlignment; }

    /** Rounds an area outwards to whole device pixels at the current scale. */
    juce::Rectangle<int> aligned (juce::Rectangle<int> area) const noexcept;

    void release();

private:
    void repaint (juce::Image& layer, juce::RectangleList<int>& stale, const Painter& painter);

    const juce::Rectangle<int> bounds;
    float scale = 0.0f;
    int pixelAlignment = 0;
    juce::Image panel, controls;
    juce::RectangleList<int> stalePanel, staleControls;
};
