#pragma once

#include <array>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/CableShapes.h"
#include "editor/NeonLook.h"
#include "editor/WindowIcon.h"
#include "engine/Engine.h"
#include "processor/Parameters.h"

class Processor;

/** The plug-in's window content: a fixed 1180 x 760 component with the ten
    sliders, the two toggles and the preset box over the painted signal-flow
    panel, animated by a 30 Hz timer while it shows. Each tick asks for a repaint
    of only what can have changed since the frame before; the framework clips the
    painting to that.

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

    /** One patch cable, faint always, bright with three travelling dots while level > 0.0001.
        Skipped where it lies wholly outside the clip, as is every part of the panel. */
    void cable (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, juce::Colour colour, float level) const;

    enum class Signature { sine, echo, triangle };

    /** One module card: box, outline, title, animated wave signature and measured-signal bar. */
    void card (juce::Graphics& g, const juce::String& title, juce::Rectangle<float> box, juce::Colour colour,
               Signature signature, float level) const;

    /** Builds every cable's curve and outlines anew on each painting, as the reference that
        the painting from kept shapes must match pixel for pixel. */
    void setReferencePainting (bool fromScratch) noexcept   { referencePainting = fromScratch; }

    /** Shows these levels instead of the processor's meters, from now on; they must
        outlive the editor. For pictures with chosen levels. */
    void showLevels (const Engine::Meters& source)   { levels = &source; nextFrame(); }

    /** Reads the parameters and levels that the next frame shows, and asks for a repaint of
        the areas where it can differ from the frame before. The timer calls it after
        advancing the animation time; painting shows what it read last. */
    void nextFrame();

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

    void choosePreset();
    void paintPanel (juce::Graphics&) const;
    PanelValues readValues() const;
    void wave (juce::Graphics&, juce::Rectangle<float> box, juce::Colour, Signature) const;

    /** The bounds of the travelling dots on the cable from `from` to `to` at animation time `time`. */
    std::array<juce::Rectangle<float>, 3> dots (juce::Point<float> from, juce::Point<float> to, float time) const;

    /** Narrows the clip to what a shape inside `area` can meet (see Panel.cpp); false if nothing is left. */
    bool narrowClip (juce::Graphics&, juce::Rectangle<int> area) const;
    void fillEllipseWithin (juce::Graphics&, juce::Rectangle<float> ellipse) const;

    /** Where a card's wave can paint; the part of its signal bar's track that `level` fills. */
    static juce::Rectangle<float> waveArea (juce::Rectangle<float> card) noexcept;
    static juce::Rectangle<float> barOf (juce::Rectangle<float> card, float level) noexcept;

    /** Where a cable can paint, its dots included. */
    juce::Rectangle<int> cableArea (juce::Point<float> from, juce::Point<float> to) const;

    /** Asks for a repaint of what differs between two frames' values and animation times. */
    void repaintChanges (const PanelValues& before, float timeBefore, const PanelValues& after, float timeAfter);

    Processor& processor;
    const Engine::Meters* levels;
    NeonLook look;
    bool referencePainting = false;
    PanelValues values;        // what the frame shows, read by nextFrame()
    float shownTime = 0.0f;    // the animation time of the last frame asked for
    mutable float paintedScale = 1.0f;
    mutable CableShapes cableShapes;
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
