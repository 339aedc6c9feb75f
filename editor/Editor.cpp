#include "editor/Editor.h"

#include "editor/Palette.h"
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

    // Fixed geometry in editor pixels; knobs sit on a 144 px pitch in one row.
    constexpr int width = 1180, height = 760;
    constexpr int valueBoxWidth = 104, valueBoxHeight = 23;
    const juce::Rectangle<int> presetBoxBounds { 630, 24, 285, 34 };
    const juce::Rectangle<int> seriesButtonBounds { 932, 24, 140, 34 };
    const juce::Rectangle<int> bypassButtonBounds { 1082, 24, 80, 34 };
    const juce::Rectangle<int> firstKnobBounds { 20, 549, 136, 142 };
    constexpr int knobPitch = 144;
    const juce::Rectangle<int> linearSliderBounds[] { { 260, 704, 205, 45 }, { 545, 704, 205, 45 } };

    juce::Rectangle<int> sliderBounds (int index)
    {
        return index < params::numKnobs ? firstKnobBounds.translated (knobPitch * index, 0)
                                        : linearSliderBounds[index - params::numKnobs];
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
        slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, valueBoxWidth, valueBoxHeight);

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
    startTimerHz (30);
}

Editor::~Editor()
{
    // The timer first, then the look, which must not outlive its use by the children.
    stopTimer();
    setLookAndFeel (nullptr);
}

void Editor::resized()
{
    presetBox.setBounds (presetBoxBounds);
    seriesButton.setBounds (seriesButtonBounds);
    bypassButton.setBounds (bypassButtonBounds);

    for (int i = 0; i < params::numFloats; ++i)
        sliders[(size_t) i].setBounds (sliderBounds (i));

    controlBounds.clear();
    for (auto* child : getChildren())
        controlBounds.push_back (child->getBounds());
}

void Editor::timerCallback()
{
    // Animation time counts visible time only: a hidden window freezes it.
    if (! isShowing())
        return;

    animationTime += 0.033333335f;
    nextFrame();
}

void Editor::setReferencePainting (bool fromScratch) noexcept
{
    referencePainting = fromScratch;
    panel.setFromScratch (fromScratch);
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
    changes.find (panel, state, next);

    // Until the canvas shows on screen, the window is repainted whole.
    if (canvasShown && canvas.update (state, changes, next))
    {
        for (const auto* areas : { &changes.still, &changes.moving })
            for (const auto& area : *areas)
                repaint (area);

        // The window then paints from its top left corner, as a painting of all of it does:
        // the controls, painted at an offset, could round their shapes' edges differently.
        repaint (getLocalBounds().withSize (1, 1));
    }
    else
    {
        repaint();
    }

    state = next;
}

void Editor::paint (juce::Graphics& g)
{
    // What the frame read, at the animation time now: a picture may be taken at another time.
    auto shown = state;
    shown.time = animationTime;

    canvasShown = ! referencePainting && canvasFits (g);
    if (canvasShown)
        canvas.draw (g, g.getInternalContext().getPhysicalPixelScaleFactor(), getLocalBounds(), shown, controlBounds);
    else
        panel.paint (g, shown, Panel::Layer::whole);
}

// The copy is exact where the transform scales by exactly one overall and lands on whole pixels.
bool Editor::canvasFits (juce::Graphics& g) const
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto* top = getTopLevelComponent();
    const auto origin = top->getLocalPoint (this, juce::Point<float>()) * scale;
    return scale * (1.0f / scale) == 1.0f && origin == origin.roundToInt().toFloat();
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
