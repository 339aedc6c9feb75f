#pragma once

#include <array>
#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/NeonLook.h"
#include "editor/Panel.h"
#include "editor/PanelChanges.h"
#include "editor/PanelCanvas.h"
#include "editor/WindowIcon.h"
#include "engine/Engine.h"
#include "processor/Parameters.h"

class Processor;

/** The plug-in's window content: a fixed 1180 x 760 component with the ten
    sliders, the two toggles and the preset box over the painted signal-flow
    panel, animated by a 30 Hz timer while it shows, its only timer. Each tick reads
    what the panel shows, paints what can have changed since the frame before into
    the panel's canvas and asks for a repaint of only that; painting copies the canvas.

    Members are declared so that destruction is safe: the look-and-feel before
    every component, every attachment after its control.
*/
class Editor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit Editor (Processor&);
    ~Editor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Paints the panel whole, from scratch (every cable's curve and outlines built anew),
        as the reference that the window's frames must match pixel for pixel. */
    void setReferencePainting (bool fromScratch) noexcept;

    /** Shows these levels instead of the processor's meters, from now on; they must
        outlive the editor. For pictures with chosen levels. */
    void showLevels (const Engine::Meters& source)   { levels = &source; nextFrame(); }

    /** Reads the parameters and levels that the next frame shows, and asks for a repaint of
        the areas where it can differ from the frame before. The timer calls it after
        advancing the animation time. */
    void nextFrame();

    float getAnimationTime() const noexcept          { return animationTime; }
    void setAnimationTime (float seconds) noexcept   { animationTime = seconds; }

    void timerCallback() override;

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    void choosePreset();
    PanelState readState() const;

    /** Whether a copy of the canvas lands on whole physical pixels in `g`. */
    bool canvasFits (juce::Graphics&) const;

    Processor& processor;
    const Engine::Meters* levels;
    NeonLook look;
    Panel panel;
    PanelCanvas canvas { panel };
    PanelChanges changes;    // kept, so that a frame reuses its storage
    PanelState state;          // what the frame shows, read by nextFrame()
    std::vector<juce::Rectangle<int>> controlBounds;
    bool referencePainting = false;
    bool canvasShown = false;  // the last painting copied the canvas
    juce::TooltipWindow tooltipWindow { this, 650 };
    std::array<juce::Slider, params::numFloats> sliders;
    std::array<std::unique_ptr<SliderAttachment>, params::numFloats> sliderAttachments;
    juce::TextButton bypassButton { "BYPASS" };
    juce::TextButton seriesButton { "SERIES A -> B" };
    juce::ComboBox presetBox;
    std::unique_ptr<ButtonAttachment> bypassAttachment;
    std::unique_ptr<ButtonAttachment> seriesAttachment;
    float animationTime = 0.0f;
    WindowIcon windowIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};
