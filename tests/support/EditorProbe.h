#pragma once

#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
    // JUCE is built without modal loops here, so MessageManager::runDispatchLoopUntil
    // is absent; this is the function it loops over.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

/** Helpers for editor tests: the editor's children by their fixed index,
    a message pump, and a log of what a host would hear from the processor.
*/
namespace probe
{
    // Children in the order the editor adds them; the tooltip window adds itself
    // first but, always on top, stays last in the list.
    inline constexpr int presetBox = 0, firstSlider = 1, bypassButton = 11, seriesButton = 12, tooltipWindow = 13;

    template <typename Type>
    Type& child (juce::Component& editor, int index)
    {
        return dynamic_cast<Type&> (*editor.getChildComponent (index));
    }

    inline juce::Slider& slider (juce::Component& editor, int i)   { return child<juce::Slider> (editor, firstSlider + i); }

    /** The slider's value box, its only label child; null when it has none. */
    inline juce::Label* valueBox (juce::Slider& slider)
    {
        for (auto* c : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (c))
                return label;

        return nullptr;
    }

    /** Dispatches messages until `done` holds, or until a generous limit so a fault fails rather than hangs. */
    template <typename Predicate>
    void pumpUntil (Predicate done, int limitMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;

        while (! done() && juce::Time::getMillisecondCounter() < end)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
    }

    inline void pump (int ms)   { pumpUntil ([] { return false; }, ms); }

    /** Every gesture and value change the processor reports, in order. */
    struct HostLog : juce::AudioProcessorListener
    {
        enum Kind { begin, value, end };
        struct Event { Kind kind; int index; float value; };

        explicit HostLog (juce::AudioProcessor& p) : processor (p)   { processor.addListener (this); }
        ~HostLog() override                                        { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float v) override   { events.push_back ({ value, index, v }); }
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override  { events.push_back ({ begin, index, 0.0f }); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override    { events.push_back ({ end, index, 0.0f }); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        int count (Kind kind) const
        {
            int n = 0;
            for (const auto& e : events)
                n += e.kind == kind ? 1 : 0;
            return n;
        }

        juce::AudioProcessor& processor;
        std::vector<Event> events;
    };
}
