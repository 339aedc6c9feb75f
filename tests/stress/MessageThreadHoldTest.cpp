// A plug-in host builds and destroys the processor on a thread of its own, while the
// framework's message thread runs the parameter tree's timer, or waits for that very
// host thread. Built with ThreadSanitizer in CI, like the thread stress test.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "processor/Processor.h"
#include "support/EditorProbe.h"

namespace
{
    /*  Runs `work` on a host's thread while the message thread, in a message, waits for
        that thread to finish it, as a message thread does that waits for a lock the host's
        thread holds. Says whether the message thread saw the work end: a processor that
        waited for the message thread without limit would keep both waiting, until the
        message thread gives up after a minute and the test fails.
    */
    bool endsWhileTheMessageThreadWaitsForIt (const std::function<void()>& work)
    {
        std::atomic<bool> waiting { false }, messageDone { false };
        juce::WaitableEvent workDone;
        bool sawTheWorkEnd = false;

        juce::MessageManager::callAsync ([&]
        {
            waiting = true;
            sawTheWorkEnd = workDone.wait (60000.0);
            messageDone = true;
        });

        std::thread host ([&]
        {
            while (! waiting)
                juce::Thread::sleep (1);

            work();
            workDone.signal();
        });

        probe::pumpUntil ([&] { return messageDone.load(); }, 120000);
        host.join();
        return sawTheWorkEnd;
    }
}

TEST (MessageThreadHold, aHostThreadThatTheMessageThreadWaitsForStillBuildsAndDestroysProcessors)
{
    EXPECT_TRUE (endsWhileTheMessageThreadWaitsForIt ([]
    {
        for (int i = 0; i < 2; ++i)
            std::make_unique<Processor>().reset();
    }));

    // The messages that the hold left behind pass by; the message thread then holds again.
    std::atomic<bool> held { false };
    std::thread host ([&]
    {
        MessageThreadHold hold;
        held = hold.isHolding();
    });
    probe::pumpUntil ([&] { return held.load(); }, 60000);
    host.join();
    EXPECT_TRUE (held);
}

// Processors built and destroyed on a host's thread, each living through a few of its
// tree's timer callbacks on the message thread, with parameter changes for the timer to
// flush: under the sanitizers, a callback on a freed or half-built tree is a report.
TEST (MessageThreadHold, theTreesTimerNeverRunsOnAFreedTree)
{
    std::atomic<bool> done { false };

    std::thread host ([&]
    {
        for (int round = 0; round < 6; ++round)
        {
            auto processor = std::make_unique<Processor>();
            const auto until = juce::Time::getMillisecondCounter() + 250;

            for (int step = 0; juce::Time::getMillisecondCounter() < until; ++step)
            {
                for (auto* parameter : processor->getParameters())
                    parameter->setValueNotifyingHost ((float) ((step + parameter->getParameterIndex()) % 10) / 10.0f);

                juce::Thread::sleep (5);
            }
        }

        done = true;
    });

    probe::pumpUntil ([&] { return done.load(); }, 120000);
    host.join();
    EXPECT_TRUE (done);
}
