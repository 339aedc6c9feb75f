/*
 * Drives a real editor and processor together and checks that parameters and controls follow each
 * other both ways. Host changes are made on another thread and reach the controls once messages
 * are pumped; drags, clicks and typed text are fed straight to the controls and checked on the
 * parameter. Where a gesture matters, a HostLog is set up just before the action and
 * expectOneGesture reads it afterwards.
 */
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "processor/Processor.h"
#include "support/EditorProbe.h"

namespace
{
    // GoogleTest builds a new fixture for each test, so a test starts from a fresh processor and
    // editor; loops inside one test carry their changes on from case to case.
    struct Binding : testing::Test
    {
        // Declared before the editor, which is built on it, so it is also destroyed after the
        // editor.
        Processor processor;
        Editor editor { processor };

        juce::RangedAudioParameter& parameter (const char* id)   { return *processor.tree().getParameter (id); }
        // The value in the parameter's own unit, converted from the normalised 0 to 1 that
        // getValue returns.
        float valueOf (const char* id)                           { auto& p = parameter (id); return p.convertFrom0to1 (p.getValue()); }
        juce::String boxText (int i)                             { return probe::valueBox (probe::slider (editor, i))->getText(); }
    };

    // Builds a left-button event by default, with both points relative to the target. The event
    // counts as dragged as soon as the two points differ, so every step of one drag must pass the
    // same downAt.
    juce::MouseEvent mouse (juce::Component& target, juce::Point<float> at, juce::Point<float> downAt,
                            juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &target, &target, now, downAt, now, 1, at != downAt };
    }

    /** Begin, at least one value, end: all for one parameter, nothing else. */
    void expectOneGesture (const probe::HostLog& log, int index)
    {
        // Stops this helper before front() and back() are called on an empty log. With one begin
        // and one end at the two edges, a third event has to lie between them.
        ASSERT_GE (log.events.size(), 3u);
        EXPECT_EQ (log.events.front().kind, probe::HostLog::begin);
        EXPECT_EQ (log.events.back().kind, probe::HostLog::end);
        EXPECT_EQ (log.count (probe::HostLog::begin), 1);
        EXPECT_EQ (log.count (probe::HostLog::end), 1);

        for (const auto& e : log.events)
            EXPECT_EQ (e.index, index);
    }
}

TEST_F (Binding, hostChangesFromAnotherThreadMoveEveryControl)
{
    // Normalised values a host might send, one per parameter in processor order.
    std::thread host ([this] {
        // Runs from 0.3 for the first parameter to 0.75 for the tenth, so a control bound to the
        // wrong parameter would stand out.
        for (int i = 0; i < 10; ++i)
            parameter (ids[i]).setValueNotifyingHost (0.3f + 0.05f * (float) i);

        parameter (params::series).setValueNotifyingHost (1.0f);
        parameter (params::bypass).setValueNotifyingHost (1.0f);
    });
    // All values are set before the editor is looked at, so the main thread never reads while the
    // host thread writes.
    host.join();

    auto& bypass = probe::child<juce::Button> (editor, probe::bypassButton);
    auto& series = probe::child<juce::Button> (editor, probe::seriesButton);
    auto follows = [&] (int i) {
        // The tolerance is relative, with 1e-6 added so that a value at or near zero can still
        // match.
        return std::abs (probe::slider (editor, i).getValue() - valueOf (ids[i])) <= 1e-4 * std::abs (valueOf (ids[i])) + 1e-6;
    };
    // The controls catch up while messages are pumped. The same conditions are checked again
    // below, so a failure names the control that stayed behind.
    probe::pumpUntil ([&] {
        for (int i = 0; i < 10; ++i)
            if (! follows (i))
                return false;

        return bypass.getToggleState() && series.getToggleState();
    });

    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE (ids[i]);
        auto& slider = probe::slider (editor, i);
        EXPECT_TRUE (follows (i)) << slider.getValue() << " vs " << valueOf (ids[i]);
        // The box must have been refreshed along with the slider, not merely the slider's value.
        EXPECT_EQ (boxText (i), slider.getTextFromValue (slider.getValue()));
    }

    EXPECT_TRUE (bypass.getToggleState());
    EXPECT_TRUE (series.getToggleState());
}

TEST_F (Binding, draggingAControlMovesItsParameterInOneGesture)
{
    // Up raises a knob; right raises a linear slider.
    struct { int index; juce::Point<float> from, to; } drags[] {
        { 0, { 68.0f, 60.0f }, { 68.0f, 20.0f } },
        { 5, { 68.0f, 60.0f }, { 98.0f, 60.0f } },
        { 8, { 40.0f, 10.0f }, { 150.0f, 10.0f } },
    };

    for (const auto& drag : drags)
    {
        SCOPED_TRACE (ids[drag.index]);
        auto& slider = probe::slider (editor, drag.index);
        const auto before = valueOf (ids[drag.index]);
        // A new log for each drag, so it holds this gesture's events alone.
        probe::HostLog log { processor };

        slider.mouseDown (mouse (slider, drag.from, drag.from));
        // Two drag steps, first to the midpoint ({ 68, 40 } for the first entry) and then to the
        // end, must still make a single gesture.
        slider.mouseDrag (mouse (slider, (drag.from + drag.to) / 2.0f, drag.from));
        slider.mouseDrag (mouse (slider, drag.to, drag.from));
        slider.mouseUp (mouse (slider, drag.to, drag.from));

        expectOneGesture (log, drag.index);
        EXPECT_GT (valueOf (ids[drag.index]), before);
        EXPECT_FLOAT_EQ ((float) slider.getValue(), valueOf (ids[drag.index]));
    }
}

TEST_F (Binding, clickingAToggleSwitchesItsParameterInOneGesture)
{
    // The two switches come after the ten sliders in processor order, hence indices 10 and 11.
    struct { int child; const char* id; int index; } toggles[] {
        { probe::bypassButton, params::bypass, 11 },
        { probe::seriesButton, params::series, 10 },
    };

    for (const auto& toggle : toggles)
    {
        SCOPED_TRACE (toggle.id);
        probe::HostLog log { processor };

        // triggerClick only posts the click, so messages are pumped until the gesture's end is
        // logged. The empty test keeps back() from an empty log.
        probe::child<juce::Button> (editor, toggle.child).triggerClick();
        probe::pumpUntil ([&] { return ! log.events.empty() && log.events.back().kind == probe::HostLog::end; });

        expectOneGesture (log, toggle.index);
        // One click from the initial off state must leave the parameter at exactly 1.
        EXPECT_EQ (valueOf (toggle.id), 1.0f);
    }
}

TEST_F (Binding, valueBoxesShowTheDefaultTexts)
{
    // Pins the default values along with their formatting: 6500 shows as "6.50 kHz" and 0.42 as
    // "42 %".
    const char* texts[] { "340 ms", "510 ms", "42 %", "6.50 kHz", "16 %", "35 %", "25 %", "42 %", "0.22 Hz", "0.0 dB" };

    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (boxText (i), texts[i]) << ids[i];
}

TEST_F (Binding, typedTextIsReadByTheRuleOfItsSlider)
{
    // Text without a number reads as 0 and is then limited, so "" on the cutoff ends at 80. "0,5"
    // stops at the comma, reads as 0 and ends at the lowest rate, 0.05.
    struct { int index; const char* typed; float value; const char* shown; } cases[] {
        { 3, "0.1K",    100.0f,   "100 Hz" },
        { 3, "2200 Hz", 2200.0f,  "2.20 kHz" },
        { 3, "",        80.0f,    "80 Hz" },
        { 7, "50",      0.5f,     "50 %" },
        { 7, "0.5",     0.005f,   "0.5 %" },
        { 2, "50.04",   0.5f,     "50 %" },     // onto the 0.001 step
        { 0, "1.2 s",   20.0f,    "20 ms" },    // seconds are read as milliseconds, then limited
        { 1, "2k",      20.0f,    "20 ms" },    // k means kilo only for the cutoff
        { 8, "0,5",     0.05f,    "0.05 Hz" },  // a linear slider reads the same way
        { 9, "-3 dB",   -3.0f,    "-3.0 dB" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (ids[c.index]) + " |" + c.typed + "|");
        auto* box = probe::valueBox (probe::slider (editor, c.index));
        ASSERT_NE (box, nullptr);

        // The synchronous notification delivers the text before setText returns, so the checks
        // need no pumping.
        box->setText (c.typed, juce::sendNotificationSync);

        // The margin scales with the expected value, 0.022 for 2200, so a case expecting 0 would
        // demand an exact match.
        EXPECT_NEAR (valueOf (ids[c.index]), c.value, 1e-5f * std::abs (c.value));
        // The box must show the accepted value in its standard form, not what was typed: "0.1K"
        // becomes "100 Hz".
        EXPECT_EQ (box->getText(), c.shown);
    }
}

TEST_F (Binding, doubleClickOrAltClickRestoresTheDefaultInOneGesture)
{
    using Click = std::function<void (juce::Slider&)>;
    const juce::Point<float> at { 60.0f, 30.0f };
    const std::pair<const char*, Click> clicks[] {
        { "double-click", [&] (juce::Slider& s) { s.mouseDoubleClick (mouse (s, at, at)); } },
        { "alt-click", [&] (juce::Slider& s) {
              // Alt is held together with the left button, on the press and the release alike.
              const auto mods = juce::ModifierKeys (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
              s.mouseDown (mouse (s, at, at, mods));
              s.mouseUp (mouse (s, at, at, mods));
          } },
    };

    for (const int index : { 0, 9 })
    {
        for (const auto& [name, click] : clicks)
        {
            SCOPED_TRACE (juce::String (ids[index]) + " " + name);
            auto& p = parameter (ids[index]);
            // Moves the parameter off its default first, since a reset that changed nothing would
            // prove nothing. This happens before the log exists; otherwise its value event would
            // come ahead of the gesture's begin.
            p.setValueNotifyingHost (0.9f);
            ASSERT_NE (p.getValue(), p.getDefaultValue());

            probe::HostLog log { processor };
            click (probe::slider (editor, index));

            expectOneGesture (log, index);
            EXPECT_FLOAT_EQ (p.getValue(), p.getDefaultValue());
        }
    }
}
