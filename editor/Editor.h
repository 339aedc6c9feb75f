#pragma once

#include <array>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/NeonLook.h"
#include "editor/Panel.h"
#include "editor/WindowIcon.h"
#include "engine/Meters.h"
#include "processor/Parameters.h"

class Processor;

/** The plug-in's window content: a fixed 1180 x 760 component with the ten sliders, the
    two toggles and the preset box over the painted signal-flow panel, animated by a 30 Hz
    timer while it shows, its only timer. Each tick reads what the panel shows and asks for
    a repaint of only the areas where that can have changed; the framework clips the
    panel's painting (and the controls') to them.

    Members are declared so that destruction is safe: the look-and-feel before
    every component, every attachment after its control.
*/
class Editor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    /** The timer's rate, and the animation time that each of its ticks adds. */
    static constexpr int frameRate = 30;
    static constexpr float frameSeconds = 1.0f / (float) frameRate;

    explicit Editor (Processor&);
    ~Editor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Shows these levels instead of the processor's meters, from now on; they must
        outlive the editor. For pictures with chosen levels. */
    void showLevels (const EngineMeters::Meters& source)   { levels = &source; nextFrame(); }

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

    Processor& processor;
    const EngineMeters::Meters* levels;
    NeonLook look;
    Panel panel;
    PanelState state;                  // what the frame shows, read by nextFrame()
    juce::RectangleList<int> changes;  // kept, so that a frame reuses its storage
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
