#include "tools/common/Replacement.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/common/Failure.h"

/** An unbuffered file stream that checks every call and keeps the first error:
    JUCE's FileOutputStream buffers, drops a failed buffer silently when it seeks
    or is deleted, and reports neither a short write's cause nor close's result. */
class Replacement::Sink : public juce::OutputStream
{
public:
    explicit Sink (int fileDescriptor) : fd (fileDescriptor) {}
    ~Sink() override { close(); }

    bool write (const void* data, size_t numBytes) override
    {
        auto* bytes = static_cast<const char*> (data);

        // One call may write part of the bytes (a file-size limit, a disk that fills):
        // going on for the rest brings out the cause.
        while (numBytes > 0 && error.isEmpty())
        {
            const auto written = ::write (fd, bytes, numBytes);

            if (written < 0 && errno != EINTR)
                error = std::strerror (errno);
            else if (written == 0)
                error = "the file takes no more bytes";

            if (written > 0)
            {
                bytes += written;
                numBytes -= (size_t) written;
                position += written;
                extent = juce::jmax (extent, position);
            }
        }

        return error.isEmpty();
    }

    bool setPosition (juce::int64 newPosition) override
    {
        if (error.isEmpty() && ::lseek (fd, (off_t) newPosition, SEEK_SET) < 0)
            error = std::strerror (errno);

        if (error.isNotEmpty())
            return false;

        position = newPosition;
        return true;
    }

    juce::int64 getPosition() override { return position; }

    void flush() override
    {
        if (error.isEmpty() && ::fsync (fd) != 0)
            error = std::strerror (errno);
    }

    void close()
    {
        if (fd >= 0 && ::close (fd) != 0 && error.isEmpty())
            error = std::strerror (errno);

        fd = -1;
    }

    juce::String error;         // the first failure, empty while there is none
    juce::int64 extent = 0;     // bytes in the file so far

private:
    int fd;
    juce::int64 position = 0;
};

namespace
{
    /** Another view of a stream, which its owner may delete without touching the stream. */
    class Forwarder : public juce::OutputStream
    {
    public:
        explicit Forwarder (juce::OutputStream& s) : target (s) {}

        bool write (const void* data, size_t numBytes) override   { return target.write (data, numBytes); }
        bool setPosition (juce::int64 newPosition) override       { return target.setPosition (newPosition); }
        juce::int64 getPosition() override                        { return target.getPosition(); }
        void flush() override                                     { target.flush(); }

    private:
        juce::OutputStream& target;
    };

    juce::int64 sizeOnDisk (const juce::File& file)
    {
        struct stat info {};
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (juce::int64) info.st_size : -1;
    }
}

Replacement::Replacement (const juce::File& targetFile) : target (targetFile)
{
    const auto folder = target.getParentDirectory();

    if (target.isDirectory())
        fail ("it is a folder");

    if (! folder.isDirectory())
        fail ("no folder " + folder.getFullPathName());

    // Hidden and beside the target, so that the rename stays on one file system.
    for (int attempt = 0; attempt < 100 && sink == nullptr; ++attempt)
    {
        temporary = folder.getChildFile ("." + target.getFileName() + "."
                                         + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()) + ".partial");
        const int fd = ::open (temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

        if (fd >= 0)
            sink = std::make_unique<Sink> (fd);
        else if (errno != EEXIST)
            fail (std::strerror (errno));
    }

    if (sink == nullptr)
        fail ("no free temporary name beside it");
}

Replacement::~Replacement()
{
    sink.reset();

    if (! committed)
        ::unlink (temporary.getFullPathName().toRawUTF8());
}

juce::OutputStream& Replacement::stream()
{
    return *sink;
}

std::unique_ptr<juce::OutputStream> Replacement::streamToHandOver()
{
    return std::make_unique<Forwarder> (*sink);
}

void Replacement::check() const
{
    if (sink->error.isNotEmpty())
        fail (sink->error);
}

void Replacement::commit (const std::function<juce::String (const juce::File& written)>& verify)
{
    sink->flush();
    sink->close();
    check();

    const auto onDisk = sizeOnDisk (temporary);

    if (onDisk != sink->extent)
        fail ("the disk holds " + juce::String (onDisk) + " of the " + juce::String (sink->extent) + " bytes written");

    if (verify)
        if (const auto problem = verify (temporary); problem.isNotEmpty())
            fail (problem);

    if (::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        fail (std::strerror (errno));

    committed = true;
}

void Replacement::fail (const juce::String& cause) const
{
    ::fail (Failure::fileError, "cannot write " + target.getFullPathName() + ": " + cause);
}
