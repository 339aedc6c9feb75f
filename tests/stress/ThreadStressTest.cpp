/*
 * Runs audio processing and editor work on one processor at the same time for about four seconds.
 * The test's own thread acts as the message thread and the lambda as the host's audio thread; they
 * share the processor, a flag that ends the audio loop and a count of blocks. The processor is
 * prepared before the audio thread starts and must outlive it, which the join at the end sees to.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "editor/Editor.h"
#include "processor/Processor.h"
#include "support/EditorProbe.h"

// An audio thread processes blocks of random sizes while the message thread
// paints the editor, chooses presets, saves and loads states, moves every
// parameter and opens and closes the editor. Built with ThreadSanitizer in CI.
TEST (ThreadStress, audioAndMessageThreadsShareOnlyAtomics)
{
    Processor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 4096);
    processor.prepareToPlay (48000.0, 4096);

    std::atomic<bool> running { true };
    std::atomic<long> blocks { 0 };

    std::thread audio ([&]
    {
        // Each thread has a generator of its own, because std::mt19937 must not be shared without
        // a lock.
        std::mt19937 random (11);
        juce::AudioBuffer<float> buffer (2, 4096);
        juce::MidiBuffer midi;

        while (running.load())
        {
            const int size = (int) (random() % 4097);
            buffer.setSize (2, size, false, false, true);

            // Draws of 0 to 2000 become samples from -1.0 to 1.0.
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < size; ++i)
                    buffer.setSample (ch, i, (float) (random() % 2001) / 1000.0f - 1.0f);

            processor.processBlock (buffer, midi);

            // A failed assertion leaves this lambda and so ends the audio thread; the message
            // thread still runs on to its deadline and joins it.
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < size; ++i)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));

            blocks.fetch_add (1);
        }
    });

    std::mt19937 random (5);
    juce::Image canvas (juce::Image::ARGB, 1180, 760, true);
    const auto deadline = juce::Time::getMillisecondCounter() + 4000;

    for (int round = 0; juce::Time::getMillisecondCounter() < deadline; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        editor->setVisible (true);

        for (int step = 0; step < 6; ++step)
        {
            // Item IDs start at 1, as JUCE keeps 0 for no selection. The synchronous notification
            // runs the box's listeners before the parameters move below.
            probe::child<juce::ComboBox> (*editor, probe::presetBox).setSelectedId (1 + (int) (random() % 5), juce::sendNotificationSync);

            for (auto* parameter : processor.getParameters())
                parameter->setValueNotifyingHost ((float) (random() % 1001) / 1000.0f);

            juce::MemoryBlock state;
            processor.getStateInformation (state);
            processor.setStateInformation (state.getData(), (int) state.getSize());

            {
                juce::Graphics g (canvas);
                editor->paintEntireComponent (g, true);
            }

            probe::pump (2);
        }

        processor.editorBeingDeleted (editor.get());   // as a host does before deleting its editor
    }

    running = false;
    audio.join();
    // Shows that audio really ran beside the editor; with hardly a block processed, the checks
    // above would prove little.
    EXPECT_GT (blocks.load(), 10);
}
