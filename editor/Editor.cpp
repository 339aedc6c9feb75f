#include "editor/Editor.h"

#include "editor/Palette.h"
#include "editor/PanelLayout.h"
#include "editor/WineRepaints.h"
#include "processor/Presets.h"
#include "processor/Processor.h"
#include "processor/ValueText.h"

namespace
{
    // One per float parameter, in table order.
    const char* const tooltips[] {
        "First stereo delay time. Double-click restores the default.",
        "Second stereo delay time. SERIES feeds A into B.",
        "Shared feedback; softened and damped for stable echoes.",
        "Low-pass cutoff on the Wavefolder branch. MOTION modulates it.",
        "Fold amount and drive. 2x oversampling softens aliasing.",
        "Stereo reverb fed by the wet bus.",
        "LFO depth: animates filter cutoff and wet amplitude.",
        "Dry / wet blend. 0% is the original input.",
        "LFO speed in cycles per second.",
        "Master output gain. BYPASS restores unity gain.",
    };
    static_assert (std::size (tooltips) == params::numFloats);

    constexpr int width = 1180, height = 760;

    juce::Rectangle<int> sliderBounds (int index)
    {
        return index < params::numKnobs ? panel::controls::knob (index)
                                        : panel::controls::linearSliders[index - params::numKnobs];
    }
}

Editor::Editor (Processor& p)
    : AudioProcessorEditor (p), processor (p), levels (&p.meters())
{
    setLookAndFeel (&look);
    setSize (width, height);

    // The panel covers every pixel, so the window need not paint anything beneath it.
    setOpaque (true);

    presetBox.addItemList (presets::names(), 1);
    presetBox.setTextWhenNothingSelected ("PRESETS / choose a texture");
    presetBox.onChange = [this] { choosePreset(); };
    addAndMakeVisible (presetBox);

    for (int i = 0; i < params::numFloats; ++i)
    {
        auto& slider = sliders[(size_t) i];
        const auto isKnob = i < params::numKnobs;
        auto* parameter = processor.tree().getParameter (ids[i]);

        slider.setSliderStyle (isKnob ? juce::Slider::RotaryHorizontalVerticalDrag : juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, panel::controls::valueBoxWidth, panel::controls::valueBoxHeight);

        if (isKnob)
            slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (accents[i]));

        slider.setDoubleClickReturnValue (true, parameter->convertFrom0to1 (parameter->getDefaultValue()),
                                          juce::ModifierKeys::altModifier);
        slider.setTooltip (tooltips[i]);
        addAndMakeVisible (slider);

        // The value box was built while the slider had no parent, from the default
        // look; build it again now that it inherits ours, or it keeps default colours.
        slider.lookAndFeelChanged();

        sliderAttachments[(size_t) i] = std::make_unique<SliderAttachment> (processor.tree(), ids[i], slider);

        // After the attachment, which installs the parameter's own text conversions.
        slider.textFromValueFunction = [i] (double value) { return valueText::textFromValue (i, value); };
        slider.valueFromTextFunction = [i] (const juce::String& text) { return valueText::valueFromText (i, text); };
        slider.updateText();
    }

    for (auto* button : { &bypassButton, &seriesButton })
    {
        button->setClickingTogglesState (true);
        addAndMakeVisible (*button);
    }

    bypassAttachment = std::make_unique<ButtonAttachment> (processor.tree(), params::bypass, bypassButton);
    seriesAttachment = std::make_unique<ButtonAttachment> (processor.tree(), params::series, seriesButton);

    // The standalone application's window gets the icon; a host's windows keep their own.
    if (p.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        windowIcon.follow (*this);

    state = readState();
    startTimerHz (frameRate);
}

Editor::~Editor()
{
    // The timer first, then the look, which must not outlive its use by the children.
    stopTimer();
    setLookAndFeel (nullptr);
}

void Editor::resized()
{
    presetBox.setBounds (panel::controls::presetBox);
    seriesButton.setBounds (panel::controls::seriesButton);
    bypassButton.setBounds (panel::controls::bypassButton);

    for (int i = 0; i < params::numFloats; ++i)
        sliders[(size_t) i].setBounds (sliderBounds (i));
}

void Editor::timerCallback()
{
    // Animation time counts visible time only: a hidden window freezes it.
    if (! isShowing())
        return;

    animationTime += frameSeconds;
    nextFrame();

   #if JUCE_WINDOWS
    // Wine never tells JUCE when to paint (see WineRepaints.h): each frame does.
    flushRepaintsUnderWine (*this);
   #endif
}

PanelState Editor::readState() const
{
    const auto settings = processor.snapshot();
    PanelState s;
    for (size_t k = 0; k < s.levels.size(); ++k)
        s.levels[k] = (*levels)[k].load();
    s.time = animationTime;
    s.mix = settings.mix;
    s.rate = settings.rate;
    s.motion = settings.motion;
    s.series = settings.series;
    s.bypass = settings.bypass;
    return s;
}

void Editor::nextFrame()
{
    const auto next = readState();
    changes.clear();
    panel.addChanges (state, next, changes);
    for (const auto& area : changes)
        repaint (area);

    state = next;
}

void Editor::paint (juce::Graphics& g)
{
    // What the frame read, at the animation time now: a picture may be taken at another time.
    auto shown = state;
    shown.time = animationTime;
    panel.paint (g, shown);
}

void Editor::choosePreset()
{
    presets::apply (processor.tree(), presetBox.getSelectedId());
}

// The processor's editor is made here, with the editor, so that the processor's own
// sources compile without the editor's.
juce::AudioProcessorEditor* Processor::createEditor()
{
    return new Editor (*this);
}
