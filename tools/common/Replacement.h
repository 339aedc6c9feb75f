#pragma once

#include <functional>
#include <memory>

#include <juce_core/juce_core.h>

/** A file that is written beside its target under a hidden temporary name and
    moved over the target only by `commit`, once every byte has reached the disk
    and read back as it should. Until then, and whenever anything fails, the target
    stays as it was, byte for byte; the temporary file goes with this object.

    Every write is checked as it happens (the first error is kept), because the
    writers that fill the stream (JUCE's audio writers, its PNG writer) do not all
    look at what their writes return. Failures are thrown as a Failure naming the
    target and the cause.
*/
class Replacement
{
public:
    explicit Replacement (const juce::File& target);
    ~Replacement();

    /** The temporary file's stream. */
    juce::OutputStream& stream();

    /** The same stream, for a writer that deletes the stream it is given (JUCE's
        audio writers do); it must be gone before `commit`. */
    std::unique_ptr<juce::OutputStream> streamToHandOver();

    /** Throws if a write has failed so far. */
    void check() const;

    /** Flushes the temporary file to the disk and closes it, checks that the disk
        holds every byte written, lets `verify` read the closed file (it answers
        why the file is wrong, or nothing), and renames it over the target. */
    void commit (const std::function<juce::String (const juce::File& written)>& verify = {});

    /** Fails with this cause, naming the target. */
    [[noreturn]] void fail (const juce::String& cause) const;

private:
    class Sink;

    const juce::File target;
    juce::File temporary;
    std::unique_ptr<Sink> sink;
    bool committed = false;

    JUCE_DECLARE_NON_COPYABLE (Replacement)
};
