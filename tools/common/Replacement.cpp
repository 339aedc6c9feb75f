#include "tools/common/Replacement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/common/Failure.h"

Replacement::Replacement (const juce::File& targetFile)
    : target (targetFile), temporary (targetFile, juce::TemporaryFile::useHiddenFile)   // beside it: the move stays on one file system
{
    if (target.isDirectory())
        fail ("it is a folder");

    if (! target.getParentDirectory().isDirectory())
        fail ("no folder " + target.getParentDirectory().getFullPathName());

    if (fd = ::open (temporary.getFile().getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666); fd < 0)
        fail (std::strerror (errno));
}

bool Replacement::write (const void* data, size_t numBytes)
{
    // One call may write part of the bytes (a file-size limit, a disk that fills):
    // going on for the rest brings out the cause.
    for (auto* bytes = static_cast<const char*> (data); numBytes > 0 && error.isEmpty();)
    {
        const auto written = ::write (fd, bytes, numBytes);

        if (written < 0 && errno != EINTR)
            error = std::strerror (errno);
        else if (written == 0)
            error = "the file takes no more bytes";
        else if (written > 0)
        {
            bytes += written;
            numBytes -= (size_t) written;
        }
    }

    return error.isEmpty();
}

juce::int64 Replacement::read (void* data, juce::int64 numBytes)
{
    const auto got = error.isEmpty() ? ::read (fd, data, (size_t) numBytes) : 0;
    return got > 0 ? got : 0;
}

juce::int64 Replacement::seek (juce::int64 offset, int whence)
{
    const auto position = ::lseek (fd, (off_t) offset, whence);

    if (position < 0 && error.isEmpty())
        error = std::strerror (errno);

    return position;
}

juce::int64 Replacement::size() const
{
    struct stat status {};
    return ::fstat (fd, &status) == 0 ? status.st_size : 0;
}

void Replacement::close()
{
    if (fd >= 0 && ::close (fd) != 0 && error.isEmpty())
        error = std::strerror (errno);

    fd = -1;
}

void Replacement::check() const
{
    if (error.isNotEmpty())
        fail (error);
}

void Replacement::commit (const std::function<juce::String (const juce::File& written)>& verify)
{
    if (error.isEmpty() && ::fsync (fd) != 0)
        error = std::strerror (errno);

    close();
    check();

    if (const auto problem = verify ? verify (temporary.getFile()) : juce::String(); problem.isNotEmpty())
        fail (problem);

    // One rename, which either replaces the target whole or leaves it as it was: nothing
    // falls back to copying (JUCE's move would delete the target first). The rename is on
    // the disk once the folder that holds both names is.
    if (::rename (temporary.getFile().getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        fail (std::strerror (errno));

    if (const auto folderError = syncFolder(); folderError.isNotEmpty())
        fail ("it is in place, but its folder did not reach the disk (" + folderError + ")");
}

juce::String Replacement::syncFolder() const
{
    const int folder = ::open (target.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (folder < 0)
        return std::strerror (errno);

    const bool synced = ::fsync (folder) == 0;
    const juce::String error = synced ? juce::String() : std::strerror (errno);
    ::close (folder);
    return error;
}

void Replacement::fail (const juce::String& cause) const
{
    ::fail (Failure::fileError, "cannot write " + target.getFullPathName() + ": " + cause);
}
