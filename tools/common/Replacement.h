#pragma once

#include <functional>
#include <memory>

#include "tools/common/CheckedFile.h"

/** A file that is written beside its target under a hidden temporary name and
    moved over the target only by `commit`, once every byte has reached the disk
    and read back as it should. Until then, and whenever anything fails, the target
    stays as it was, byte for byte; the temporary file goes with this object.

    Every write is checked as it happens (the first error is kept), because the
    writers that fill the file (JUCE's PNG writer, libsndfile) do not all report
    what their writes return. Failures are thrown as a Failure naming the
    target and the cause.
*/
class Replacement
{
public:
    explicit Replacement (const juce::File& target);
    ~Replacement();

    /** The temporary file. */
    CheckedFile& file();

    /** Throws if a write has failed so far. */
    void check() const;

    /** Flushes the temporary file to the disk and closes it, checks that the disk
        holds every byte written, lets `verify` read the closed file (it answers
        why the file is wrong, or nothing), and renames it over the target. */
    void commit (const std::function<juce::String (const juce::File& written)>& verify = {});

    /** Fails with this cause, naming the target. */
    [[noreturn]] void fail (const juce::String& cause) const;

private:
    const juce::File target;
    juce::File temporary;
    std::unique_ptr<CheckedFile> sink;
    bool committed = false;

    JUCE_DECLARE_NON_COPYABLE (Replacement)
};
