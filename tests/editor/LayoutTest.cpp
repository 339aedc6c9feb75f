/*
 * Checks where the editor puts its child controls and what state they start in, by comparing a
 * live editor with literal values. Each test gets its own processor and editor from the Layout
 * fixture and reaches the children by index through the probe helpers, so their order is tested
 * too. Only the last test changes a control before it looks.
 */
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "editor/Palette.h"
#include "processor/Processor.h"
#include "support/EditorProbe.h"

namespace
{
    struct Layout : testing::Test
    {
        Processor processor;
        // Built from the processor, so it must stay declared after it: members are constructed in
        // this order and destroyed in reverse, which lets the processor outlive the editor.
        Editor editor { processor };
    };

    struct SliderCase
    {
        juce::Rectangle<int> bounds;
        juce::Slider::SliderStyle style;
        const char* tooltip;
    };

    constexpr auto rotary = juce::Slider::RotaryHorizontalVerticalDrag;
    constexpr auto linear = juce::Slider::LinearHorizontal;

    // Row i describes the slider that `ids[i]` names, so the order matters, and the knobs must
    // fill the first eight rows because the accent check relies on i < 8. Knobs repeat every 144
    // px, 136 wide with a gap of 8: row 2 starts at 20 + 2 * 144 = 308.
    const SliderCase sliderCases[] {
        { { 20, 549, 136, 142 },   rotary, "First stereo delay time. Double-click restores the default." },
        { { 164, 549, 136, 142 },  rotary, "Second stereo delay time. SERIES feeds A into B." },
        { { 308, 549, 136, 142 },  rotary, "Shared feedback; softened and damped for stable echoes." },
        { { 452, 549, 136, 142 },  rotary, "Low-pass cutoff on the Wavefolder branch. MOTION modulates it." },
        { { 596, 549, 136, 142 },  rotary, "Fold amount and drive. 2x oversampling softens aliasing." },
        { { 740, 549, 136, 142 },  rotary, "Stereo reverb fed by the wet bus." },
        { { 884, 549, 136, 142 },  rotary, "LFO depth: animates filter cutoff and wet amplitude." },
        { { 1028, 549, 136, 142 }, rotary, "Dry / wet blend. 0% is the original input." },
        { { 260, 704, 205, 45 },   linear, "LFO speed in cycles per second." },
        { { 545, 704, 205, 45 },   linear, "Master output gain. BYPASS restores unity gain." },
    };
}

TEST_F (Layout, fixedWindowWithChildrenInOrder)
{
    EXPECT_EQ (editor.getLocalBounds(), juce::Rectangle<int> (0, 0, 1180, 760));
    EXPECT_FALSE (editor.isResizable());
    // Ten sliders, two buttons, the preset box and the tooltip window make 14. A wrong count ends
    // the test here, before children are fetched by index.
    ASSERT_EQ (editor.getNumChildComponents(), 14);

    auto& tooltips = probe::child<juce::TooltipWindow> (editor, probe::tooltipWindow);
    EXPECT_FALSE (tooltips.isVisible());

    // Stops short of the tooltip window, which has just been found hidden.
    for (int i = probe::presetBox; i < probe::tooltipWindow; ++i)
        EXPECT_TRUE (editor.getChildComponent (i)->isVisible()) << i;
}

TEST_F (Layout, slidersFollowTheTable)
{
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE (ids[i]);
        const auto& expected = sliderCases[i];
        auto& slider = probe::slider (editor, i);

        EXPECT_EQ (slider.getBounds(), expected.bounds);
        EXPECT_EQ (slider.getSliderStyle(), expected.style);
        EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_EQ (slider.getTextBoxWidth(), 104);
        EXPECT_EQ (slider.getTextBoxHeight(), 23);
        EXPECT_TRUE (slider.isTextBoxEditable());
        EXPECT_EQ (slider.getTooltip(), expected.tooltip);
        EXPECT_TRUE (slider.getName().isEmpty());

        // Knobs carry their module's accent; the linear sliders have none of their own.
        const auto hasAccent = slider.isColourSpecified (juce::Slider::rotarySliderFillColourId);
        EXPECT_EQ (hasAccent, i < 8);

        // `findColour` falls back to the look-and-feel for a colour the slider does not specify,
        // so the value is compared only where the slider has its own.
        if (hasAccent)
            EXPECT_EQ (slider.findColour (juce::Slider::rotarySliderFillColourId).getARGB(), accents[i]);
    }
}

TEST_F (Layout, buttonsAreNamedTogglesWithoutTooltips)
{
    struct { int index; const char* text; juce::Rectangle<int> bounds; } cases[] {
        { probe::bypassButton, "BYPASS",        { 1082, 24, 80, 34 } },
        { probe::seriesButton, "SERIES A -> B", { 932, 24, 140, 34 } },
    };

    for (const auto& c : cases)
    {
        auto& button = probe::child<juce::TextButton> (editor, c.index);
        EXPECT_EQ (button.getButtonText(), c.text);
        EXPECT_EQ (button.getName(), c.text);
        EXPECT_EQ (button.getBounds(), c.bounds);
        EXPECT_TRUE (button.getClickingTogglesState());
        EXPECT_TRUE (button.getTooltip().isEmpty());
        EXPECT_FALSE (button.getToggleState());
    }
}

TEST_F (Layout, presetBoxOffersTheFiveTexturesWithNothingChosen)
{
    auto& box = probe::child<juce::ComboBox> (editor, probe::presetBox);

    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (630, 24, 285, 34));
    EXPECT_TRUE (box.getName().isEmpty());
    EXPECT_TRUE (box.getTooltip().isEmpty());
    // JUCE reports id 0 when nothing is selected, which is why the item ids below start at 1.
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (box.getTextWhenNothingSelected(), "PRESETS / choose a texture");

    const char* names[] { "01  Zerizazu Dreams", "02  Vudadodu Bloom", "03  Prism Cascade",
                          "04  Midnight Drift", "05  Neon Dust" };
    ASSERT_EQ (box.getNumItems(), 5);

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (box.getItemText (i), names[i]);
        EXPECT_EQ (box.getItemId (i), i + 1);
    }
}

TEST_F (Layout, aNewEditorStartsWithNothingChosen)
{
    // The synchronous notification runs the box's listeners before the call returns, so the choice
    // has taken full effect when the second editor is built on the same processor. The first
    // editor stays open meanwhile.
    probe::child<juce::ComboBox> (editor, probe::presetBox).setSelectedId (4, juce::sendNotificationSync);

    Editor next { processor };
    EXPECT_EQ (probe::child<juce::ComboBox> (next, probe::presetBox).getSelectedId(), 0);
    EXPECT_EQ (next.getAnimationTime(), 0.0f);
}
