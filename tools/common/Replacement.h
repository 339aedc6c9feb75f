#pragma once

#include <functional>

#include <juce_core/juce_core.h>

/** A file that is written beside its target as a hidden juce::TemporaryFile and
    moved over the target only by `commit`, once every byte has reached the disk
    and read back as it should. Until then, and whenever anything fails, the target
    stays as it was, byte for byte; the temporary file goes with this object.

    Writes go straight to the file, unbuffered, and every call is checked as it
    happens (the first error is kept): the writers that fill it (libsndfile) do not
    all report what their writes return, and JUCE's FileOutputStream drops a failed
    buffer silently. Reads and seeks are for writers that look back at what they
    wrote. Failures are thrown as a Failure naming the target and the cause.
*/
class Replacement
{
public:
    explicit Replacement (const juce::File& target);
    ~Replacement();

    bool write (const void* data, size_t numBytes);

    /** Up to numBytes from the position on; how many came. */
    juce::int64 read (void* data, juce::int64 numBytes);

    bool setPosition (juce::int64 newPosition);
    juce::int64 getPosition() const     { return position; }
    juce::int64 getSize() const         { return extent; }

    /** Throws if a call has failed so far. */
    void check() const;

    /** Flushes the temporary file to the disk and closes it, throws if any call on
        it failed, lets `verify` read the closed file (it answers why the file is
        wrong, or nothing), and renames it over the target. */
    void commit (const std::function<juce::String (const juce::File& written)>& verify = {});

    /** Fails with this cause, naming the target. */
    [[noreturn]] void fail (const juce::String& cause) const;

private:
    void close();

    const juce::File target;
    const juce::TemporaryFile temporary;
    int fd = -1;                // closed before the temporary file goes
    juce::String error;         // the first failure, empty while there is none
    juce::int64 position = 0;
    juce::int64 extent = 0;     // bytes in the file so far

    JUCE_DECLARE_NON_COPYABLE (Replacement)
};
