/*
 * Checks the parameters of a Processor against a fixed table of identity, range, step and default,
 * then the curve of the skewed ranges and the limiting of values set from outside. Each test
 * builds its own Processor, so a value set in one does not reach another. Writes go in as 0 to 1
 * values, while the tree's raw values are read back in plain units.
 */
#include <gtest/gtest.h>

#include "processor/Processor.h"

namespace
{
    struct Row
    {
        const char* id;
        const char* name;
        float minimum, maximum, step, defaultValue;
    };

    // Row i is compared with parameter i, so the order is part of the check; a row inserted here
    // also shifts the 10, 3 and 8 written into the test below.
    const Row rows[] {
        { "timeA", "DELAY A", 20.0f, 1200.0f, 1.0f, 340.0f },
        { "timeB", "DELAY B", 20.0f, 1600.0f, 1.0f, 510.0f },
        { "feedback", "FEEDBACK", 0.0f, 0.85f, 0.001f, 0.42f },
        { "cutoff", "FILTER", 80.0f, 18000.0f, 1.0f, 6500.0f },
        { "fold", "WAVEFOLDER", 0.0f, 1.0f, 0.001f, 0.16f },
        { "space", "SPACE", 0.0f, 1.0f, 0.001f, 0.35f },
        { "motion", "MOTION", 0.0f, 1.0f, 0.001f, 0.25f },
        { "mix", "MASTER MIX", 0.0f, 1.0f, 0.001f, 0.42f },
        { "rate", "LFO Rate", 0.05f, 8.0f, 0.001f, 0.22f },
        { "output", "Output", -18.0f, 6.0f, 0.001f, 0.0f },
    };
}

TEST (Parameters, floatTableInOrder)
{
    Processor p;
    const auto& all = p.getParameters();
    // Ten floats and two switches. The checks below index this array, so a wrong count ends the
    // test here.
    ASSERT_EQ (all.size(), 12);

    for (int i = 0; i < 10; ++i)
    {
        const auto& row = rows[i];
        auto* f = dynamic_cast<juce::AudioParameterFloat*> (all[i]);
        ASSERT_NE (f, nullptr) << row.id;

        EXPECT_EQ (f->paramID, row.id);
        EXPECT_EQ (juce::String (ids[i]), row.id);
        EXPECT_EQ (f->getName (100), row.name);
        EXPECT_EQ (f->getVersionHint(), 1);
        EXPECT_EQ (f->range.start, row.minimum);
        EXPECT_EQ (f->range.end, row.maximum);
        EXPECT_EQ (f->range.interval, row.step);
        EXPECT_FALSE (f->range.symmetricSkew);
        EXPECT_FLOAT_EQ (f->get(), row.defaultValue) << row.id;
        EXPECT_FLOAT_EQ (*p.tree().getRawParameterValue (row.id), row.defaultValue);
        EXPECT_EQ (f->getLabel(), "");
        EXPECT_TRUE (f->isAutomatable());
        EXPECT_FALSE (f->isMetaParameter());

        // Cutoff (3) and rate (8) are the skewed ranges, measured in the next test.
        if (i != 3 && i != 8)
            EXPECT_EQ (f->range.skew, 1.0f) << row.id;
    }

    for (const auto [index, id, name] : { std::tuple { 10, "series", "Delays in series" }, std::tuple { 11, "bypass", "Bypass" } })
    {
        auto* b = dynamic_cast<juce::AudioParameterBool*> (all[index]);
        ASSERT_NE (b, nullptr);
        EXPECT_EQ (b->paramID, id);
        EXPECT_EQ (b->getName (100), name);
        EXPECT_FALSE (b->get());
        EXPECT_EQ (b->getVersionHint(), 1);
    }
}

// The skew is log(0.5) / log((centre - start) / (end - start)). For cutoff, (2500 - 80) / (18000 -
// 80) is 0.135, which gives 0.346; for rate, 0.75 / 7.95 is 0.094, which gives 0.294.
TEST (Parameters, skewedRangesPutTheCentreAtMidTravel)
{
    Processor p;
    auto& cutoff = *dynamic_cast<juce::AudioParameterFloat*> (p.tree().getParameter ("cutoff"));
    auto& rate = *dynamic_cast<juce::AudioParameterFloat*> (p.tree().getParameter ("rate"));

    EXPECT_NEAR (cutoff.range.skew, 0.346f, 0.001f);
    EXPECT_NEAR (rate.range.skew, 0.294f, 0.001f);
    EXPECT_NEAR (cutoff.range.convertFrom0to1 (0.5f), 2500.0f, 0.5f);
    EXPECT_NEAR (rate.range.convertFrom0to1 (0.5f), 0.8f, 0.0005f);
    EXPECT_NEAR (cutoff.range.convertTo0to1 (6500.0f), 0.701f, 0.001f);
    EXPECT_NEAR (cutoff.range.convertFrom0to1 (0.25f), 407.0f, 1.0f);
    EXPECT_NEAR (cutoff.range.convertFrom0to1 (0.75f), 7886.0f, 1.0f);
    EXPECT_NEAR (rate.range.convertTo0to1 (0.22f), 0.323f, 0.001f);
}

TEST (Parameters, valuesAreLimitedAndSnappedToTheStep)
{
    Processor p;
    auto* timeB = p.tree().getParameter ("timeB");
    // 20.7 lies 0.7 of a step above the minimum of 20, so it rounds up to 21.
    timeB->setValueNotifyingHost (timeB->convertTo0to1 (20.7f));
    EXPECT_EQ (*p.tree().getRawParameterValue ("timeB"), 21.0f);

    timeB->setValueNotifyingHost (timeB->convertTo0to1 (99999.0f));
    EXPECT_EQ (*p.tree().getRawParameterValue ("timeB"), 1600.0f);
}
