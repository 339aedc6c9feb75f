#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "processor/Processor.h"
#include "support/EditorProbe.h"

namespace
{
    /** A processor whose audio thread runs blocks, and automates "mix" as a host
        would, for as long as the fixture lives. */
    struct Lifetime : testing::Test
    {
        Processor processor;
        std::atomic<bool> running { true };
        std::thread audio;

        Lifetime()
        {
            processor.prepareToPlay (48000.0, 256);
            audio = std::thread ([this] {
                juce::AudioBuffer<float> buffer (2, 256);
                juce::MidiBuffer midi;
                juce::Random random { 1 };

                for (int block = 0; running; ++block)
                {
                    for (int channel = 0; channel < 2; ++channel)
                        for (int i = 0; i < buffer.getNumSamples(); ++i)
                            buffer.setSample (channel, i, random.nextFloat() - 0.5f);

                    processor.processBlock (buffer, midi);
                    processor.tree().getParameter ("mix")->setValueNotifyingHost ((float) (block % 100) / 100.0f);
                }
            });
        }

        ~Lifetime() override
        {
            running = false;
            audio.join();
        }
    };
}

TEST_F (Lifetime, editorsComeAndGoWhileAudioRuns)
{
    juce::Component parent;
    parent.setBounds (0, 0, 1180, 760);

    for (int round = 0; round < 24; ++round)
    {
        SCOPED_TRACE (round);
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);

        if (round % 2 == 1)
            parent.addAndMakeVisible (*editor);

        // Paint, choose a texture and let the timer and the attachments' updates run.
        auto& host = round % 2 == 1 ? parent : static_cast<juce::Component&> (*editor);
        juce::Image image (juce::Image::RGB, 1180, 760, true);
        juce::Graphics g (image);
        host.paintEntireComponent (g, false);
        probe::child<juce::ComboBox> (*editor, probe::presetBox).setSelectedId (1 + round % 5, juce::sendNotificationSync);
        probe::pump (5);

        // As a host does: tell the processor first, then delete.
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
        EXPECT_EQ (parent.getNumChildComponents(), 0);

        // Anything still queued for the editor must find it gone, not dangling.
        probe::pump (5);
    }
}

TEST_F (Lifetime, animationTimeStandsStillWhileTheEditorIsNotShowing)
{
    Editor editor { processor };
    EXPECT_FALSE (editor.isShowing());

    editor.timerCallback();
    probe::pump (200);

    EXPECT_EQ (editor.getAnimationTime(), 0.0f);
}
