#pragma once

#include <juce_core/juce_core.h>

/** An unbuffered file that checks every call and keeps the first error: JUCE's
    FileOutputStream buffers, drops a failed buffer silently when it seeks or is
    deleted, and reports neither a short write's cause nor close's result. Also
    reads and seeks, for writers (libsndfile's) that look back at what they wrote.
*/
class CheckedFile : public juce::OutputStream
{
public:
    explicit CheckedFile (int fileDescriptor) : fd (fileDescriptor) {}
    ~CheckedFile() override { close(); }

    bool write (const void* data, size_t numBytes) override;
    bool setPosition (juce::int64 newPosition) override;
    juce::int64 getPosition() override { return position; }
    void flush() override;

    /** Up to numBytes from the position on; how many came. */
    juce::int64 read (void* data, juce::int64 numBytes);
    void close();

    juce::String error;         // the first failure, empty while there is none
    juce::int64 extent = 0;     // bytes in the file so far

private:
    int fd;
    juce::int64 position = 0;

    JUCE_DECLARE_NON_COPYABLE (CheckedFile)
};
