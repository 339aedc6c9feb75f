#include "processor/MessageThreadHold.h"

#include <atomic>
#include <utility>

/** The message that parks the message thread: once there, it waits until released. A
    holder that gave up leaves it in the queue, and the message thread passes it by. */
class MessageThreadHold::Parking : public juce::MessageManager::MessageBase
{
public:
    void messageCallback() override
    {
        auto expected = posted;

        if (state.compare_exchange_strong (expected, parked))
        {
            arrived.signal();
            released.wait();
        }
    }

    /** On the holder's thread: whether the message thread got here within `ms`. */
    bool awaitArrival (int ms)
    {
        if (arrived.wait ((double) ms))
            return true;

        // Gives up, unless the message thread arrived just now.
        auto expected = posted;
        return ! state.compare_exchange_strong (expected, abandoned);
    }

    void release()      { released.signal(); }

private:
    enum State { posted, parked, abandoned };
    std::atomic<State> state { posted };
    juce::WaitableEvent arrived, released;
};

MessageThreadHold::MessageThreadHold()
{
    hold();
}

MessageThreadHold::~MessageThreadHold()
{
    release();
}

void MessageThreadHold::hold()
{
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();

    if (isHolding() || messages == nullptr || messages->hasStopMessageBeenSent()
        || messages->isThisTheMessageThread() || messages->currentThreadHasLockedMessageManager())
        return;

    juce::ReferenceCountedObjectPtr<Parking> message (new Parking());

    if (message->post() && message->awaitArrival (patienceMs))
        parking = std::move (message);
}

void MessageThreadHold::release()
{
    if (parking != nullptr)
        std::exchange (parking, nullptr)->release();
}
