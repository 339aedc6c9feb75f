#include "tools/common/Replacement.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/common/CheckedFile.h"
#include "tools/common/Failure.h"

namespace
{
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
        const int fd = ::open (temporary.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

        if (fd >= 0)
            sink = std::make_unique<CheckedFile> (fd);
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

CheckedFile& Replacement::file()
{
    return *sink;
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
