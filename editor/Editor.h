#pragma once

#include <array>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/CableShapes.h"
#include "editor/NeonLook.h"
#include "editor/StillFrame.h"
#include "editor/WindowIcon.h"
#include "engine/Engine.h"
#include "processor/Parameters.h"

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

    /** What a painting of the panel holds: all of it; only what stays still between frames
        (no travelling dots, card waves or signal bars); or that and the dots. Anything
        wholly outside the clip is skipped. */
    enum class Layer { all, still, stillAndDots };

    /** One patch cable, faint always, bright with three travelling dots while level > 0.0001. */
    void cable (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, juce::Colour colour, float level,
                Layer layer = Layer::all) const;

    enum class Signature { sine, echo, triangle };

    /** One module card: box, outline, title, animated wave signature and measured-signal bar. */
    void card (juce::Graphics& g, const juce::String& title, juce::Rectangle<float> box, juce::Colour colour,
               Signature signature, float level, Layer layer = Layer::all) const;

    /** Paints every frame from scratch, as the reference that the cached painting must match pixel for pixel. */
    void setReferencePainting (bool fromScratch) noexcept   { referencePainting = fromScratch; }

    /** Shows these levels instead of the processor's meters, from the next frame on;
        they must outlive the editor. For pictures with chosen levels. */
    void showLevels (const Engine::Meters& source) noexcept   { levels = &source; }

    float getAnimationTime() const noexcept          { return animationTime; }
    void setAnimationTime (float seconds) noexcept   { animationTime = seconds; }

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    /** What one frame shows of the parameters and meters, read once at its start. */
    struct PanelValues
    {
        Settings settings;
        std::array<float, Engine::numMeters> levels {};
    };

    /** What the still panel shows besides its fixed drawing. */
    struct PanelInputs
    {
        bool series = false, bypass = false;
        std::array<bool, 10> live {};
        float rate = -1.0f, motion = -1.0f;  // what the LFO read-out shows

        bool operator== (const PanelInputs& other) const noexcept
        {
            return series == other.series && bypass == other.bypass && live == other.live
                && rate == other.rate && motion == other.motion;
        }
    };

    void choosePreset();
    void paintPanel (juce::Graphics&, Layer) const;
    void paintMoving (juce::Graphics&) const;
    void paintControls (juce::Graphics&);
    PanelValues readValues() const;
    PanelInputs inputsOf (const PanelValues&) const;
    void wave (juce::Graphics&, juce::Rectangle<float> box, juce::Colour, Signature) const;
    void bar (juce::Graphics&, juce::Rectangle<float> box, juce::Colour, float level) const;

    /** The bounds of the travelling dots on the cable from `from` to `to`, now. */
    std::array<juce::Rectangle<float>, 3> dots (juce::Point<float> from, juce::Point<float> to, float scale) const;
    void repaintAround (juce::Graphics&, juce::Rectangle<int> area) const;
    bool coveredAfter (int route, juce::Rectangle<float> area, float scale) const;

    Processor& processor;
    const Engine::Meters* levels;
    NeonLook look;
    // Before the controls, whose watches refer to them.
    StillFrame still { { 0, 0, 1180, 760 } };
    bool referencePainting = false;
    PanelInputs shown;
    PanelValues values;
    mutable CableShapes cableShapes;
    juce::RectangleList<int> controlBounds;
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
