/*
 * Drives a Processor directly, without a host, from its fixed answers and bus layouts through its
 * parameter snapshot to preparation and block processing. Parameters are set through the tree, and
 * the results are read from the snapshot, the engine's smoothers or the played audio. The last
 * tests play the same noise through two processors with different histories and demand the same
 * bits from both, so the helpers before them must be deterministic.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <utility>

#include "processor/Processor.h"
#include "support/AllocationCounter.h"
#include "support/PlayInBlocks.h"

using Set = juce::AudioChannelSet;

TEST (Processor, fixedAnswers)
{
    Processor p;
    EXPECT_EQ (p.getName(), "ZOZERAZ Zerizazu");
    EXPECT_EQ (p.getTailLengthSeconds(), 20.0);
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getProgramName (0), "Custom");
    // An index beyond the single program gets the same name instead of failing.
    EXPECT_EQ (p.getProgramName (7), "Custom");

    // Both setters must have no effect: the program stays 0, its name stays, and timeA keeps its
    // default of 340.
    p.setCurrentProgram (3);
    p.changeProgramName (0, "Other");
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Custom");
    EXPECT_EQ (*p.tree().getRawParameterValue ("timeA"), 340.0f);

    EXPECT_EQ (p.getBypassParameter(), p.tree().getParameter ("bypass"));
    EXPECT_EQ (p.getBusCount (true), 1);
    EXPECT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Stereo input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Stereo output");
    EXPECT_EQ (p.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (p.getMainBusNumOutputChannels(), 2);
}

TEST (Processor, onlyStereoInAndOutIsSupported)
{
    Processor p;

    // Builds a layout from any number of buses, so that a disabled input bus and no input bus at
    // all can be tried as separate cases.
    auto layout = [] (std::vector<Set> ins, std::vector<Set> outs)
    {
        juce::AudioProcessor::BusesLayout l;
        for (auto& s : ins)  l.inputBuses.add (s);
        for (auto& s : outs) l.outputBuses.add (s);
        return l;
    };

    struct Case { juce::AudioProcessor::BusesLayout layout; bool supported; };
    const Case cases[] {
        { layout ({ Set::stereo() }, { Set::stereo() }), true },
        { layout ({ Set::mono() }, { Set::stereo() }), false },
        { layout ({ Set::stereo() }, { Set::mono() }), false },
        { layout ({ Set::disabled() }, { Set::stereo() }), false },
        { layout ({}, { Set::stereo() }), false },
        { layout ({ Set::stereo() }, { Set::create5point1() }), false },
        { layout ({ Set::stereo() }, {}), false },
    };

    for (size_t i = 0; i < std::size (cases); ++i)
        EXPECT_EQ (p.isBusesLayoutSupported (cases[i].layout), cases[i].supported) << "case " << i;
}

TEST (Processor, bypassParameterIsTheTreesBypass)
{
    Processor p;
    p.getBypassParameter()->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (p.snapshot().bypass);
}

TEST (Processor, snapshotReadsEveryParameterAndSwitchesStrictlyAboveHalf)
{
    Processor p;
    // A default-constructed Settings and the tree's defaults are written in different places; this
    // comparison catches a change made to one alone.
    const Settings defaults = p.snapshot();
    const Settings fresh;

    for (auto field : Settings::fields)
        EXPECT_FLOAT_EQ (defaults.*field, fresh.*field);

    EXPECT_FALSE (defaults.series);
    EXPECT_FALSE (defaults.bypass);

    // Exactly 0.5 is still off and 0.5001 is on. NaN must read as off, as it does in any
    // greater-than comparison.
    struct Case { float raw; bool on; };
    for (const auto& c : { Case { 0.5f, false }, Case { 0.5001f, true }, Case { std::nanf (""), false }, Case { 1.0f, true } })
    {
        // Storing into the raw value goes round the parameter's own conversion, so that 0.5 and
        // NaN reach the snapshot as they are.
        p.tree().getRawParameterValue ("series")->store (c.raw);
        p.tree().getRawParameterValue ("bypass")->store (c.raw);
        EXPECT_EQ (p.snapshot().series, c.on) << c.raw;
        EXPECT_EQ (p.snapshot().bypass, c.on) << c.raw;
    }

    p.tree().getRawParameterValue ("rate")->store (3.25f);
    EXPECT_EQ (p.snapshot().rate, 3.25f);
}

TEST (Processor, prepareSnapsToTheCurrentParameters)
{
    Processor p;
    auto* mix = p.tree().getParameter ("mix");
    mix->setValueNotifyingHost (mix->convertTo0to1 (0.9f));
    p.getBypassParameter()->setValueNotifyingHost (1.0f);

    p.prepareToPlay (48000.0, 256);

    for (int k = 0; k < Engine::numSlots; ++k)
        EXPECT_FALSE (p.engine().smoother (k).isSmoothing());

    // Bypass wins over the mix of 0.9 set above: the mix slot sits at 0 as soon as preparation
    // ends. The output slot holds a gain, so it reads 1 where the parameter's default is 0.
    EXPECT_EQ (p.engine().smoother (Engine::mix).getCurrentValue(), 0.0f);
    EXPECT_EQ (p.engine().smoother (Engine::output).getCurrentValue(), 1.0f);
}

TEST (Processor, processBlockLeavesMidiAloneAndAllocatesNothing)
{
    Processor p;
    p.setRateAndBufferSizeDetails (48000.0, 512);
    p.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 4096);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 3);

    // Covers an empty block, both neighbours of the prepared 512 and a block eight times as long;
    // a host's block may exceed the announced size.
    for (const int size : { 0, 1, 511, 512, 513, 4096, 77 })
    {
        // The last argument keeps the 4096-sample allocation for the smaller sizes. Old contents
        // are not kept, so both channels are filled anew.
        buffer.setSize (2, size, false, false, true);
        for (int i = 0; i < size; ++i)
            buffer.setSample (0, i, std::sin (0.1f * (float) i)), buffer.setSample (1, i, 0.25f);

        for (auto* parameter : p.getParameters())   // every parameter moves between blocks
            parameter->setValueNotifyingHost (std::fmod (parameter->getValue() + 0.37f, 1.0f));

        // Made after the resize and the parameter changes, whose own allocations are not under
        // test.
        AllocationCounter counter;
        p.processBlock (buffer, midi);
        // Where allocations cannot be counted, the loop still runs every block size.
        if (AllocationCounter::available())
            EXPECT_EQ (counter.count(), 0) << size;
    }

    // The note at sample 3 must outlast all seven calls, even the blocks of 0 and 1 samples that
    // end before it.
    EXPECT_EQ (midi.getNumEvents(), 1);
    EXPECT_EQ ((*midi.begin()).getMessage().getNoteNumber(), 60);
}

// A host or an audio file may announce any rate: outside the engine's range, and before
// any preparation, the audio passes untouched until the next preparation at a rate it supports.
TEST (Processor, unsupportedRatesPassAudioThroughUntilPreparedAgain)
{
    Processor p;
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> input (2, 512);
    for (int i = 0; i < 512; ++i)
        input.setSample (0, i, std::sin (0.05f * (float) i)), input.setSample (1, i, i == 0 ? 1.0f : 0.0f);

    // Compares bits, not values, so even a change of rounding or of a zero's sign counts as
    // touched.
    auto untouched = [&] (const juce::AudioBuffer<float>& output)
    {
        return std::memcmp (output.getReadPointer (0), input.getReadPointer (0), 512 * sizeof (float)) == 0
            && std::memcmp (output.getReadPointer (1), input.getReadPointer (1), 512 * sizeof (float)) == 0;
    };

    auto block = input;
    p.processBlock (block, midi);
    EXPECT_TRUE (untouched (block)) << "never prepared";

    struct Case { double rate; bool processed; };
    // Refused and accepted rates are mixed on purpose: 1536000 follows a good preparation, which
    // must not stay in force, and 44100 follows two refusals, which must not block it.
    const Case cases[] { { 100.0, false }, { 48000.0, true }, { 1536000.0, false },
                         { std::numeric_limits<double>::quiet_NaN(), false }, { 44100.0, true } };

    for (const auto& c : cases)
    {
        p.prepareToPlay (c.rate, 512);
        // processBlock works in place, so each case starts from a new copy of the input.
        block = input;
        p.processBlock (block, midi);
        EXPECT_EQ (! untouched (block), c.processed) << c.rate << " Hz";
        EXPECT_EQ (p.engine().isPrepared(), c.processed) << c.rate << " Hz";
    }
}

namespace
{
    // The same seed gives the same samples. nextFloat() lies from 0 up to but not including 1, so
    // the signal spans -0.8 to 0.8.
    juce::AudioBuffer<float> noise (int numSamples, int seed)
    {
        juce::AudioBuffer<float> signal (2, numSamples);
        juce::Random random (seed);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < numSamples; ++i)
                signal.setSample (ch, i, random.nextFloat() * 1.6f - 0.8f);

        return signal;
    }

    juce::AudioBuffer<float> play (Processor& p, const juce::AudioBuffer<float>& signal, int blockSize)
    {
        return playInBlocks (p, signal, blockSize, [blockSize] (int, int) { return blockSize; });
    }

    // The lengths are compared first, which keeps memcmp within both buffers. Both must have two
    // channels.
    bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        return a.getNumSamples() == b.getNumSamples()
            && std::memcmp (a.getReadPointer (0), b.getReadPointer (0), sizeof (float) * (size_t) a.getNumSamples()) == 0
            && std::memcmp (a.getReadPointer (1), b.getReadPointer (1), sizeof (float) * (size_t) a.getNumSamples()) == 0;
    }

    // Long echoes, hard folding, a deep sweep and the space: everything that keeps state.
    void setBusy (Processor& p)
    {
        const std::pair<const char*, float> values[] {
            { "timeA", 900.0f }, { "timeB", 1300.0f }, { "feedback", 0.8f }, { "fold", 0.9f },
            { "space", 1.0f }, { "motion", 0.7f }, { "mix", 0.8f }, { "rate", 5.0f }, { "series", 1.0f },
        };

        for (const auto& [id, value] : values)
        {
            auto* parameter = p.tree().getParameter (id);
            // The setter takes 0 to 1, so plain values are converted first: 900 for timeA becomes
            // (900 - 20) / 1180, about 0.746.
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        }
    }
}

// A host prepares again after playing: on a new rate, a new block size, or when its
// transport starts again. Nothing that was played may be heard after that. A processor
// prepared once differs from one prepared twice only in the reverb's own glide of its
// settings, which preparation leaves alone; so both instances are prepared twice.
TEST (Processor, preparingAgainForgetsEverythingPlayed)
{
    const auto after = noise (48000, 3);

    // 48000 repeats the first preparation's rate, so clearing only when the rate changes would not
    // pass.
    for (const double rate : { 48000.0, 44100.0, 96000.0, 192000.0 })
    {
        Processor played, fresh;
        setBusy (played);
        setBusy (fresh);

        played.prepareToPlay (48000.0, 512);
        // Two seconds at 48000 Hz outlast the longest delay set, 1300 ms, so the echoes are well
        // under way when the second preparation comes.
        play (played, noise (96000, 2), 512);
        played.prepareToPlay (rate, 256);

        // The same two preparations as above with nothing played between them, so what was played
        // is the only difference.
        fresh.prepareToPlay (48000.0, 512);
        fresh.prepareToPlay (rate, 256);

        EXPECT_TRUE (identical (play (played, after, 256), play (fresh, after, 256))) << rate << " Hz";
    }
}

// A state or preset that arrives between preparation and the first block is where the
// first block starts: no glide from what held when the host prepared.
TEST (Processor, firstBlockAfterPreparingStartsAtTheValuesThatHoldThen)
{
    const auto input = noise (4096, 5);

    Processor before, after;
    setBusy (before);
    // Set before the state is taken, so the state carries bypass too. A glide from the defaults
    // into bypass would differ from a start already in it.
    before.getBypassParameter()->setValueNotifyingHost (1.0f);
    juce::MemoryBlock state;
    before.getStateInformation (state);
    before.prepareToPlay (48000.0, 512);

    // Prepared at the defaults; the busy settings arrive only with the state, before any block is
    // played.
    after.prepareToPlay (48000.0, 512);
    after.setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_TRUE (identical (play (after, input, 512), play (before, input, 512)));

    // Later changes glide as before.
    after.getBypassParameter()->setValueNotifyingHost (0.0f);
    // One block of 512 samples lasts about 10.7 ms, and the mix must still be on its way at its
    // end.
    play (after, noise (512, 6), 512);
    EXPECT_TRUE (after.engine().smoother (Engine::mix).isSmoothing());
}
