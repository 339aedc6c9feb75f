#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/StillFrame.h"

/** Stands in for one control's own painting: the control is shown from the editor's
    still frame, and every repaint it asks for (value, hover, focus, text) marks its
    place there as stale. Painted from scratch while the editor paints from scratch.
*/
class ControlWatch : public juce::CachedComponentImage
{
public:
    ControlWatch (juce::Component& c, StillFrame& f, const bool& scratch) : control (c), frame (f), fromScratch (scratch) {}

    void paint (juce::Graphics& g) override
    {
        if (fromScratch || ! frame.canShow (control.getBounds()))
            control.paintEntireComponent (g, false);
        else
            frame.showControl (g, control.getBounds());
    }

    bool invalidateAll() override                          { frame.controlChanged (control.getBounds()); return true; }
    bool invalidate (const juce::Rectangle<int>&) override   { return invalidateAll(); }
    void releaseResources() override                       {}

private:
    juce::Component& control;
    StillFrame& frame;
    const bool& fromScratch;
};
