#pragma once

#include <optional>

#include <juce_events/juce_events.h>

/** Keeps the framework's message thread waiting while the processor's parameter tree
    is built or torn down on another thread.

    On Linux the framework's LV2 wrapper (and its VST3 wrapper until the host shows an
    editor) runs the framework's messages on a thread of its own, while the host creates
    and destroys the plug-in on the host's thread: JUCE's host, like Reaper, destroys and
    re-creates an LV2 whenever the sample rate changes. The tree flushes parameter values
    from a timer on the message thread; it starts that timer before it holds its
    parameters, and stopping it does not wait for a callback under way, which then runs
    on a freed tree. Holding the message manager's lock keeps every timer callback out.
*/
class MessageThreadHold
{
public:
    /** Holds from the start: the tree is being built. */
    MessageThreadHold()     { hold(); }

    /** Waits until the message thread is between messages, and keeps it there until
        `release`; at once on the message thread itself. Nothing without a message
        manager (no timer message is delivered then), nor once its loop was told to stop,
        when the lock could never be had. */
    void hold()
    {
        const auto* messages = juce::MessageManager::getInstanceWithoutCreating();

        if (messages != nullptr && ! messages->hasStopMessageBeenSent())
            lock.emplace();
    }

    void release()          { lock.reset(); }

private:
    std::optional<juce::MessageManagerLock> lock;
};
