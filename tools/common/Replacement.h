#pragma once

#include <functional>

#include <juce_core/juce_core.h>

/** A file written beside its target as a hidden juce::TemporaryFile and renamed over
    the target only by `commit`, once every byte is on the disk and reads back as it
    should; until then, and whenever anything fails, the target stays as it was.

    Every write goes straight to the file and is checked as it happens (the first
    error is kept): libsndfile, which fills it, does not report every failed write,
    and JUCE's FileOutputStream drops a failed buffer silently. Reads and seeks serve
    writers that look back. Failures are thrown as a Failure naming the target. */
class Replacement
{
public:
    explicit Replacement (const juce::File& target);
    ~Replacement()                      { close(); }

    bool write (const void* data, size_t numBytes);
    juce::int64 read (void* data, juce::int64 numBytes);   // how many bytes came
    juce::int64 seek (juce::int64 offset, int whence);     // as lseek: the new position, or -1
    juce::int64 size() const;

    /** Throws if a call has failed so far. */
    void check() const;

    /** Flushes the file to the disk and closes it, throws if any call on it failed,
        lets `verify` read it (it answers why the file is wrong, or nothing), and renames
        it over the target with one rename(2), whose own error a failure names; then
        flushes the folder, so that the new name is on the disk too. */
    void commit (const std::function<juce::String (const juce::File& written)>& verify = {});

    [[noreturn]] void fail (const juce::String& cause) const;

private:
    void close();
    juce::String syncFolder() const;   // the error, or nothing

    const juce::File target;
    const juce::TemporaryFile temporary;
    int fd = -1;                // closed before the temporary file goes
    juce::String error;         // the first failure, empty while there is none

    JUCE_DECLARE_NON_COPYABLE (Replacement)
};
