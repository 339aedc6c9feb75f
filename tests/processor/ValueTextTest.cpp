/*
 * Checks the conversion between a parameter's value and its text in both directions. textFromValue
 * is compared with fixed strings, and valueFromText with the number it reads from typed text,
 * before and after the parameter's range has clamped and snapped it. The last test joins the two
 * by sweeping through each float parameter's range. Both functions take an index into ids, which
 * indexOf finds from the name.
 */
#include <gtest/gtest.h>

#include <limits>

#include "processor/Processor.h"
#include "processor/ValueText.h"

namespace
{
    int indexOf (const char* id)
    {
        for (int i = 0; i < params::numFloats; ++i)
            if (juce::String (ids[i]) == id)
                return i;
        return -1;
    }

    // What the parameter keeps of a value: its range clamps and snaps it.
    float parameterValue (Processor& p, const char* id, float value)
    {
        auto* parameter = p.tree().getParameter (id);
        return parameter->convertFrom0to1 (parameter->convertTo0to1 (value));
    }
}

TEST (ValueText, shownTexts)
{
    struct Row { const char* id; double value; const char* text; };
    // The casts from float give the value a parameter really holds: 0.42f is slightly below 0.42
    // and must still show 42 %. At 1000 the cutoff text changes from whole Hz to kHz with two
    // decimals.
    const Row rows[] {
        { "timeA", 340.0, "340 ms" },
        { "cutoff", 80.0, "80 Hz" },
        { "cutoff", 999.0, "999 Hz" },
        { "cutoff", 1000.0, "1.00 kHz" },
        { "cutoff", 6500.0, "6.50 kHz" },
        { "cutoff", 18000.0, "18.00 kHz" },
        { "rate", 0.05, "0.05 Hz" },
        { "rate", 0.22, "0.22 Hz" },
        { "rate", 8.0, "8.00 Hz" },
        { "output", 0.0, "0.0 dB" },
        { "output", -18.0, "-18.0 dB" },
        { "feedback", (double) 0.42f, "42 %" },
        { "feedback", (double) 0.85f, "85 %" },
        { "mix", (double) 0.123f, "12.3 %" },
        { "mix", (double) 0.007f, "0.7 %" },
        { "mix", 1.0, "100 %" },
        { "timeB", 510.0, "510 ms" },
        { "cutoff", std::nan (""), "nan Hz" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (valueText::textFromValue (indexOf (row.id), row.value), row.text) << row.id << " " << row.value;
}

TEST (ValueText, typedTexts)
{
    struct Row { const char* id; const char* typed; double rule; float set; };
    // The rule column is the bare reading, set is what the range makes of it: cutoff "20" reads as
    // 20 and rises to the minimum 80. A k multiplies by 1000 for cutoff but not for timeA, where
    // 2k reads as 2 and ends at 20.
    const Row rows[] {
        { "cutoff", "6.5k", 6500.0, 6500.0f },
        { "cutoff", "6.5 kHz", 6500.0, 6500.0f },
        { "cutoff", "2200 Hz", 2200.0, 2200.0f },
        { "cutoff", "0.1K", 100.0, 100.0f },
        { "cutoff", "20", 20.0, 80.0f },
        { "mix", "50 %", 0.5, 0.5f },
        { "mix", "50", 0.5, 0.5f },
        { "mix", "0.5", 0.005, 0.005f },
        { "timeA", "1.2 s", 1.2, 20.0f },
        { "timeA", "2k", 2.0, 20.0f },
        { "output", "-3 dB", -3.0, -3.0f },
        { "rate", "0,5", 0.0, 0.05f },
        { "cutoff", "", 0.0, 80.0f },
        { "timeB", "abc", 0.0, 20.0f },
        { "output", "", 0.0, 0.0f },
        { "fold", "", 0.0, 0.0f },
        { "mix", "nan", 0.0, 0.0f },
        { "cutoff", " -INF kHz", 0.0, 80.0f },
        { "timeA", "1e999", std::numeric_limits<double>::infinity(), 1200.0f },
    };
    Processor p;

    for (const auto& row : rows)
    {
        const double rule = valueText::valueFromText (indexOf (row.id), row.typed);
        EXPECT_DOUBLE_EQ (rule, row.rule) << row.id << " '" << row.typed << "'";
        EXPECT_NEAR (parameterValue (p, row.id, (float) rule), row.set, 1.0e-6f) << row.id << " '" << row.typed << "'";
    }
}

// Every text a knob can show reads back to the value shown, within the display's rounding.
TEST (ValueText, shownTextsReadBack)
{
    Processor p;

    for (int i = 0; i < params::numFloats; ++i)
    {
        auto* parameter = p.tree().getParameter (ids[i]);

        for (float position = 0.0f; position <= 1.0f; position += 0.01f)
        {
            const double value = parameter->convertFrom0to1 (position);
            const auto text = valueText::textFromValue (i, value);
            const double back = valueText::valueFromText (i, text);
            // For kHz texts 5 is half of the last digit's 10 Hz: 6504 shows as 6.50 kHz and reads
            // back 4 off. The numbers 3, 8 and 9 are positions in ids and must follow its order.
            const double rounding = i == 3 && value >= 1000.0 ? 5.0 : (i == 8 ? 0.005 : (i == 9 ? 0.05 : 1.0e-3 * std::abs (value) + 1.0e-6));
            EXPECT_NEAR (back, value, rounding) << ids[i] << " " << text;
        }
    }
}
