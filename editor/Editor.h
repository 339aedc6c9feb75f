#pragma once

#include <array>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/NeonLook.h"

class Processor;

/** The plug-in's window content: a fixed 1180 x 760 component with the ten
    sliders, the two toggles and the preset box over the painted signal-flow
    panel, animated by a 30 Hz timer while it shows.

    Members are declared so that destruction is safe: the look-and-feel before
    every component, every attachment after its control.
*/
class Editor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    explicit Editor (Processor&);
    ~Editor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    /** One patch cable, faint always, bright with three travelling dots while level > 0.0001. */
    void cable (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, juce::Colour colour, float level) const;

    enum class Signature { sine, echo, triangle };

    /** One module card: box, outline, title, animated wave signature and measured-signal bar. */
    void card (juce::Graphics& g, const juce::String& title, juce::Rectangle<float> box, juce::Colour colour,
               Signature signature, float level) const;

    /** Paints every frame from scratch, as the reference that the cached painting must match pixel for pixel. */
    void setReferencePainting (bool fromScratch) noexcept   { referencePainting = fromScratch; }

    float getAnimationTime() const noexcept          { return animationTime; }
    void setAnimationTime (float seconds) noexcept   { animationTime = seconds; }

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    void choosePreset();

    Processor& processor;
    NeonLook look;
    juce::TooltipWindow tooltipWindow { this, 650 };
    std::array<juce::Slider, 10> sliders;
    std::array<std::unique_ptr<SliderAttachment>, 10> sliderAttachments;
    juce::TextButton bypassButton { "BYPASS" };
    juce::TextButton seriesButton { "SERIES A -> B" };
    juce::ComboBox presetBox;
    std::unique_ptr<ButtonAttachment> bypassAttachment;
    std::unique_ptr<ButtonAttachment> seriesAttachment;
    float animationTime = 0.0f;
    bool referencePainting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};
