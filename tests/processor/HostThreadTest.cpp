// A plug-in host builds and destroys the processor on a thread of its own while the
// framework's message thread runs the parameter tree's timer.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "processor/Processor.h"
#include "support/EditorProbe.h"

namespace
{
    /*  Runs `work` on a host's thread while the message thread is busy with a message, as
        it is during a timer callback, and says whether the work ended before the message
        did. Work that waits for the message thread always ends after it; the message's
        span only gives work that does not wait the time to show it, so a slow machine can
        hide a fault but never fail a correct processor.
    */
    bool endsWhileTheMessageThreadIsBusy (const std::function<void()>& work)
    {
        constexpr juce::uint32 spanMs = 300;
        std::atomic<bool> busy { false }, ended { false }, messageDone { false };
        bool endedWhileBusy = false;

        juce::MessageManager::callAsync ([&]
        {
            busy = true;
            const auto until = juce::Time::getMillisecondCounter() + spanMs;

            while (! ended && juce::Time::getMillisecondCounter() < until)
                juce::Thread::sleep (1);

            endedWhileBusy = ended;
            messageDone = true;
        });

        std::thread host ([&]
        {
            while (! busy)
                juce::Thread::sleep (1);

            work();
            ended = true;
        });

        probe::pumpUntil ([&] { return ended && messageDone; }, 60000);
        host.join();
        return endedWhileBusy;
    }
}

TEST (HostThread, buildingAndDestroyingWaitForTheMessageThread)
{
    std::unique_ptr<Processor> processor;

    struct Case { const char* name; std::function<void()> work; };
    const Case cases[] {
        { "built", [&] { processor = std::make_unique<Processor>(); } },
        { "destroyed", [&] { processor.reset(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_FALSE (endsWhileTheMessageThreadIsBusy (c.work));
    }
}
