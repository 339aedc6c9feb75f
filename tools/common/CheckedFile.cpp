/*
 * Works straight on a POSIX descriptor, with the error text doubling as a latch: once it is set,
 * writing, reading, seeking and flushing make no further system calls, but closing still releases
 * the descriptor.
 */
#include "tools/common/CheckedFile.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

bool CheckedFile::write (const void* data, size_t numBytes)
{
    auto* bytes = static_cast<const char*> (data);

    // One call may write part of the bytes (a file-size limit, a disk that fills):
    // going on for the rest brings out the cause.
    while (numBytes > 0 && error.isEmpty())
    {
        const auto written = ::write (fd, bytes, numBytes);

        // An interrupted call sets no error and moves nothing, so the loop tries the same bytes
        // again.
        if (written < 0 && errno != EINTR)
            error = std::strerror (errno);
        else if (written == 0)
            error = "the file takes no more bytes";

        if (written > 0)
        {
            bytes += written;
            numBytes -= (size_t) written;
            position += written;
            // Overwriting must not shrink it: 100 bytes written, then a seek to 0 and 10 more,
            // leave position 10 and extent 100.
            extent = juce::jmax (extent, position);
        }
    }

    return error.isEmpty();
}

juce::int64 CheckedFile::read (void* data, juce::int64 numBytes)
{
    const auto got = error.isEmpty() ? ::read (fd, data, (size_t) numBytes) : -1;

    if (got < 0)
        return 0;

    position += got;
    return got;
}

bool CheckedFile::setPosition (juce::int64 newPosition)
{
    if (error.isEmpty() && ::lseek (fd, (off_t) newPosition, SEEK_SET) < 0)
        error = std::strerror (errno);

    if (error.isNotEmpty())
        return false;

    position = newPosition;
    return true;
}

void CheckedFile::flush()
{
    if (error.isEmpty() && ::fsync (fd) != 0)
        error = std::strerror (errno);
}

void CheckedFile::close()
{
    // The close comes before the test of the error, so an earlier failure neither skips it nor
    // gets overwritten.
    if (fd >= 0 && ::close (fd) != 0 && error.isEmpty())
        error = std::strerror (errno);

    // Makes a second close, such as the destructor's, do nothing.
    fd = -1;
}
