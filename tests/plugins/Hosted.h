#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** The built plug-ins, loaded through JUCE's own hosting classes as a DAW loads them,
    and the few host-side chores the plug-in tests share: setting parameters by their
    plain values, rendering a signal in blocks, unwrapping a host's saved state. The
    environment variables ZERIZAZU_VST3_BUNDLE and ZERIZAZU_LV2_BUNDLE name other bundles
    to load instead, such as installed ones.
*/
namespace hosted
{
    /** The plug-in formats under test, by the names JUCE's format classes give them.
        The Windows build makes no LV2 (it is for Linux hosts), so it hosts the VST3 alone. */
   #if JUCE_PLUGINHOST_LV2
    inline const char* const formats[] { "VST3", "LV2" };
   #else
    inline const char* const formats[] { "VST3" };
   #endif

    /** Owns the format manager that plug-in instances need while they live. */
    class Host
    {
    public:
        /** Loads the LV2 from `otherLv2Bundle` when one is given, a bundle folder named as the built one. */
        explicit Host (const juce::File& otherLv2Bundle = {});

        /** A fresh instance, prepared for nothing yet; fails the test when loading fails. */
        std::unique_ptr<juce::AudioPluginInstance> load (const juce::String& format,
                                                         double sampleRate = 48000.0, int blockSize = 512);

    private:
        juce::PluginDescription describe (const juce::String& format);

        juce::AudioPluginFormatManager manager;
        const juce::File lv2;
    };

    /** The LV2 bundle that a Host loads unless told otherwise: the built one or the installed one. */
    juce::File lv2Bundle();

    /** A parameter value in the parameter's own units, by the parameter's ID, or
        `hostBypass` for the parameter that the host offers as its bypass switch. */
    inline constexpr const char* hostBypass = nullptr;

    struct Setting
    {
        const char* id;
        float value;
    };

    /** Every parameter but bypass far from its default, delays in series. */
    inline const std::vector<Setting> dense {
        { "timeA", 120.0f }, { "timeB", 777.0f }, { "feedback", 0.8f },
        { "cutoff", 1200.0f }, { "fold", 0.9f }, { "space", 0.7f },
        { "motion", 0.6f }, { "mix", 0.75f }, { "rate", 3.5f },
        { "output", -4.5f }, { "series", 1.0f },
    };

    /** The host's parameter for an ID, found by its name: an LV2 host lists the parameters
        in an order of its own (LV2 properties have none) and names them as the plug-in does. */
    juce::AudioProcessorParameter* parameterFor (juce::AudioProcessor& processor, const char* id);

    /** Sets each value through the parameter's own text-to-value conversion, the one way of
        naming a plain value that VST3 (normalised, skewed) and LV2 (linear ports) share;
        a switch by its normalised value, 0 or 1. */
    void setParameters (juce::AudioProcessor& processor, const std::vector<Setting>& settings);

    /** Stereo noise with a few impulses, the same for every call with the same length. */
    juce::AudioBuffer<float> testSignal (int numSamples);

    /** Prepares the processor, sets the parameters and runs the signal through it in blocks
        of the given size. The settings come after preparing because an LV2 host delivers
        them with the next block, so that every format starts from the defaults alike. */
    juce::AudioBuffer<float> render (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                     double sampleRate, int blockSize, const std::vector<Setting>& settings = {});

    /** The same, with the processor's own state loaded where `render` sets the parameters. */
    juce::AudioBuffer<float> renderFromState (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                              double sampleRate, int blockSize, const juce::MemoryBlock& state);

    /** While it lives, AllocationCounter counts only the allocations made from inside the
        given format's plug-in binary (their call stack passes through it): what the host
        allocates is the host's business, and so is the C library's room for the binary's
        thread-local variables, made on a thread's first use of them. Counts nothing special
        when that binary is not loaded, which `pluginLoaded` tells.

        The call stacks of the first few counted allocations on each thread are kept without
        allocating, so that a test can say who allocated. On Windows AllocationCounter counts
        nothing, and this only tells whether the binary is loaded. */
    class PluginAllocationsOnly
    {
    public:
        explicit PluginAllocationsOnly (const juce::String& format);
        ~PluginAllocationsOnly();

        bool pluginLoaded() const   { return loaded; }

        /** Forgets the calling thread's kept stacks; allocates nothing. */
        static void forgetStacks();

        /** The calling thread's kept stacks, symbolized (this allocates). */
        static std::string describeStacks();

    private:
        bool loaded = false;
    };

    /** Puts back a host's X error handler that ignores errors, as JUCE's own does; the
        plug-in's copy of JUCE may have left Xlib's default, which ends the process.
        Nothing to do on Windows, which has no X. */
    void ignoreXErrors();

    /** True when both buffers hold the same samples, bit for bit. */
    bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

    /** The processor's own state inside a state saved by the given format's host. */
    juce::MemoryBlock processorState (const juce::String& format, const juce::MemoryBlock& hostState);

    /** A host state of the given format that carries `state` instead of the processor state
        inside `hostState`: what a host holds after loading a state saved by the application. */
    juce::MemoryBlock withProcessorState (const juce::String& format, const juce::MemoryBlock& hostState,
                                          const juce::MemoryBlock& state);
}
