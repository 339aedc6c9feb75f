/*
 * Saves a processor's state to bytes, loads such bytes into another processor and compares the
 * parameter values on both sides. The helpers go through getStateInformation and
 * setStateInformation, so the tests see what a host would. Handmade states start as XML text that
 * wrap or stateBytes turns into bytes. Where a reset and an untouched value would look alike, a
 * test first moves the parameter off its default.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "processor/Processor.h"
#include "support/StateBytes.h"

namespace
{
    juce::MemoryBlock save (Processor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    void load (Processor& p, const juce::MemoryBlock& block)
    {
        p.setStateInformation (block.getData(), (int) block.getSize());
    }

    // The host-facing setter takes a position from 0 to 1, so the value goes through the
    // parameter's range first. The ID must exist: getParameter gives null for an unknown one.
    void set (Processor& p, const char* id, float value)
    {
        auto* parameter = p.tree().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Reads the value in its own units, such as 777 for timeA, where allValues gives positions
    // from 0 to 1.
    float valueOf (Processor& p, const char* id)   { return p.tree().getRawParameterValue (id)->load(); }

    // The text must be well formed, because parseXML returns null on a parse error and the result
    // is dereferenced at once.
    juce::MemoryBlock wrap (const juce::String& xmlText)
    {
        juce::MemoryBlock block;
        auto xml = juce::parseXML (xmlText);
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
        return block;
    }

    std::vector<float> allValues (Processor& p)
    {
        std::vector<float> values;
        for (auto* parameter : p.getParameters())
            values.push_back (parameter->getValue());
        return values;
    }
}

TEST (State, roundTripKeepsEveryValue)
{
    Processor fresh, other;
    load (other, save (fresh));
    EXPECT_EQ (allValues (other), allValues (fresh));

    Processor changed;
    set (changed, "timeA", 777.0f);
    set (changed, "cutoff", 1234.0f);
    set (changed, "output", -7.5f);
    set (changed, "series", 1.0f);
    set (changed, "bypass", 1.0f);

    Processor restored;
    load (restored, save (changed));
    EXPECT_EQ (allValues (restored), allValues (changed));
    EXPECT_EQ (valueOf (restored, "timeA"), 777.0f);
    EXPECT_TRUE (restored.snapshot().series);
    EXPECT_TRUE (restored.snapshot().bypass);
}

TEST (State, savedXmlIsTheParameterTree)
{
    Processor p;
    const auto block = save (p);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "ZOZERAZ");
    EXPECT_EQ (xml->getNumChildElements(), 12);

    // Alphabetical, so the test fixes the order of the saved children as well as their IDs.
    const char* sorted[] { "bypass", "cutoff", "feedback", "fold", "mix", "motion", "output", "rate", "series", "space", "timeA", "timeB" };
    int i = 0;
    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_EQ (child->getStringAttribute ("id"), sorted[i++]);
        EXPECT_TRUE (child->hasAttribute ("value"));
    }
}

TEST (State, savingTwiceGivesIdenticalBytes)
{
    Processor p;
    set (p, "fold", 0.9f);
    EXPECT_EQ (save (p), save (p));
}

TEST (State, foreignOrBrokenDataChangesNothing)
{
    Processor source;
    // Differs from the default 340, so a damaged copy that was still accepted would show up as a
    // changed value.
    set (source, "timeA", 900.0f);
    const auto good = save (source);

    // Eight bytes hold just the header that copyXmlToBinary writes, a magic number and the text's
    // length, with no XML behind it.
    juce::MemoryBlock truncated (good.getData(), 8);
    juce::MemoryBlock brokenText (good.getData(), good.getSize() - 2);   // ends inside a two-byte sequence
    static_cast<unsigned char*> (brokenText.getData())[brokenText.getSize() - 1] = 0xca;
    juce::MemoryBlock badBytes (good.getData(), good.getSize());              // lead bytes without their followers
    // Overwrites 14 bytes starting 20 before the end and leaves the last 6 as they were.
    std::fill_n (static_cast<unsigned char*> (badBytes.getData()) + badBytes.getSize() - 20, 14, (unsigned char) 0xd9);
    juce::MemoryBlock garbage (good.getData(), good.getSize());
    // Flipping bits in the first byte spoils the magic number, while the length and the XML stay
    // intact.
    static_cast<char*> (garbage.getData())[0] ^= 0x55;

    const juce::MemoryBlock cases[] {
        {},
        truncated,
        garbage,
        brokenText,
        badBytes,
        juce::MemoryBlock ("not a state at all", 18),
        wrap ("<zozeraz><PARAM id=\"timeA\" value=\"900\"/></zozeraz>"),
        wrap ("<OTHERPLUGIN><PARAM id=\"timeA\" value=\"900\"/></OTHERPLUGIN>"),
        // The framework's parser never returns from a processing instruction followed by text.
        stateBytes ("<ZOZERAZ><PARAM id=\"timeA\" value=\"900\"/><?x?>text</ZOZERAZ>"),
        stateBytes ("<ZOZERAZ><?x?> <PARAM id=\"timeA\" value=\"900\"/></ZOZERAZ>"),
    };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        Processor p;
        const auto before = allValues (p);
        load (p, cases[i]);
        EXPECT_EQ (allValues (p), before) << "case " << i;
    }

    Processor p;
    p.setStateInformation (nullptr, 0);
    EXPECT_EQ (valueOf (p, "timeA"), 340.0f);
}

TEST (State, missingChildKeepsItsValueAndIsSavedAgain)
{
    Processor p;
    set (p, "output", -4.0f);
    // Read back rather than written as -4, so the later comparisons use the exact float the
    // parameter holds.
    const float output = valueOf (p, "output");
    load (p, wrap ("<ZOZERAZ><PARAM id=\"timeA\" value=\"500\"/></ZOZERAZ>"));

    EXPECT_EQ (valueOf (p, "timeA"), 500.0f);
    EXPECT_EQ (valueOf (p, "output"), output);

    const auto block = save (p);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    auto* child = xml->getChildByAttribute ("id", "output");
    ASSERT_NE (child, nullptr);
    EXPECT_EQ ((float) child->getDoubleAttribute ("value", 99.0), output);

    Processor reloaded;   // the save must bring the value back, not the default
    load (reloaded, block);
    EXPECT_EQ (valueOf (reloaded, "output"), output);
}

TEST (State, valuesAreLimitedSnappedOrDefaulted)
{
    struct Case { const char* xml; const char* id; float expected; };
    // The expected 1200 and 0 come from clamping, 21 from snapping 20.7, and 340 is timeA's
    // default, given for a missing or non-finite value. The word banana reads as 0, which is
    // finite, so it is clamped to the minimum 20.
    const Case cases[] {
        { "<ZOZERAZ><PARAM id=\"timeA\" value=\"5000\"/></ZOZERAZ>", "timeA", 1200.0f },
        { "<ZOZERAZ><PARAM id=\"timeA\"/></ZOZERAZ>", "timeA", 340.0f },
        { "<ZOZERAZ><PARAM id=\"timeB\" value=\"20.7\"/></ZOZERAZ>", "timeB", 21.0f },
        { "<ZOZERAZ><PARAM id=\"feedback\" value=\"-3\"/></ZOZERAZ>", "feedback", 0.0f },
        { "<ZOZERAZ><PARAM id=\"nothing\" value=\"1\"/><PARAM id=\"mix\" value=\"0.5\"/></ZOZERAZ>", "mix", 0.5f },
        { "<ZOZERAZ><PARAM id=\"timeA\" value=\"nan\"/></ZOZERAZ>", "timeA", 340.0f },
        { "<ZOZERAZ><PARAM id=\"timeA\" value=\"-inf\"/></ZOZERAZ>", "timeA", 340.0f },
        { "<ZOZERAZ><PARAM id=\"timeA\" value=\"1e999\"/></ZOZERAZ>", "timeA", 340.0f },
        { "<ZOZERAZ><PARAM id=\"timeA\" value=\"banana\"/></ZOZERAZ>", "timeA", 20.0f },
        // Every child with the ID counts, in order and whatever its tag: the last one wins.
        { "<ZOZERAZ><PARAM id=\"timeA\" value=\"500\"/><PARAM id=\"timeA\" value=\"nan\"/></ZOZERAZ>", "timeA", 340.0f },
        { "<ZOZERAZ><PARAM id=\"timeA\" value=\"500\"/><OTHER id=\"timeA\" value=\"inf\"/></ZOZERAZ>", "timeA", 340.0f },
        { "<ZOZERAZ><PARAM id=\"timeA\" value=\"nan\"/><PARAM id=\"timeA\" value=\"500\"/></ZOZERAZ>", "timeA", 500.0f },
    };

    for (const auto& c : cases)
    {
        Processor p;
        // Neither the default 340 nor a limit, so a value that was reset can be told from one left
        // alone.
        set (p, "timeA", 800.0f);
        load (p, wrap (c.xml));
        EXPECT_EQ (valueOf (p, c.id), c.expected) << c.xml;
    }
}
