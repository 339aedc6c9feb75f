#pragma once

#include <juce_events/juce_events.h>

/** Keeps the framework's message thread waiting, for a bounded time, while the
    processor's parameter tree is built or torn down on another thread.

    On Linux the framework's LV2 wrapper (and its VST3 wrapper until the host shows an
    editor) runs the framework's messages on a thread of its own, while the host creates
    and destroys the plug-in on the host's thread: JUCE's host, like Reaper, destroys and
    re-creates an LV2 whenever the sample rate changes. The tree flushes parameter values
    from a timer on the message thread; it starts that timer before it holds its
    parameters, and stopping it does not wait for a callback under way, which then runs
    on a freed tree. Parking the message thread in a message of our own keeps every timer
    callback out.

    The wait for the message thread to arrive is bounded (`patienceMs`): a host's thread
    may hold something that the message thread is waiting for, and an unbounded wait
    would hang both, and the user's DAW with them. A message thread that has not come by
    then is stuck in some other message, not in the tree's callback (which waits for
    nothing of ours): the work goes on without the hold, and a timer stopped meanwhile
    never fires again.
*/
class MessageThreadHold
{
public:
    /** How long `hold` waits for the message thread at most. */
    static constexpr int patienceMs = 1000;

    /** Holds from the start: the tree is being built. */
    MessageThreadHold();
    ~MessageThreadHold();

    /** Waits until the message thread is between messages, and keeps it there until
        `release`; for `patienceMs` at most. Nothing on the message thread itself, or on
        a thread that has locked the message manager (the message thread waits already),
        nor without a message manager (no timer message is delivered then) or once its loop
        was told to stop (it would never come). */
    void hold();

    void release();

    /** Whether the message thread is parked now. */
    bool isHolding() const noexcept     { return parking != nullptr; }

private:
    class Parking;
    juce::ReferenceCountedObjectPtr<Parking> parking;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadHold)
};
