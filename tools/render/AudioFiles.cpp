/*
 * Opens the renderer's input, picks the output format from a file name, and writes the output by
 * way of a temporary file. The two functions check what the user asked for and return something
 * usable or fail. OutputFile takes the chosen format, hands out its writer for the samples, and
 * needs a final commit to replace the target.
 */
#include "tools/render/AudioFiles.h"

#include "tools/render/Failure.h"

namespace
{
    // Names a sample width for the error messages: 24 gives "24-bit", while 32 gives "32-bit
    // float".
    juce::String bitsText (int bits)
    {
        return bits == 32 ? "32-bit float" : juce::String (bits) + "-bit";
    }
}

std::unique_ptr<juce::AudioFormatReader> audioFiles::openInput (juce::AudioFormatManager& formats, const juce::File& file)
{
    if (! file.existsAsFile())
        fail (Failure::fileError, "cannot read " + file.getFullPathName() + ": no such file");

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr)
        fail (Failure::fileError, "cannot read " + file.getFullPathName() + ": not a WAV, AIFF, FLAC or Ogg Vorbis file");

    if (reader->numChannels < 1 || reader->numChannels > 2)
        fail (Failure::fileError, file.getFullPathName() + " has " + juce::String (reader->numChannels)
                                       + " channels; the effect takes mono or stereo files only");

    return reader;
}

juce::AudioFormat& audioFiles::outputFormat (juce::AudioFormatManager& formats, const juce::File& file, int bits)
{
    auto* format = formats.findFormatForFileExtension (file.getFileExtension());

    if (format == nullptr)
        fail (Failure::badCommandLine, "cannot tell a format from the name " + file.getFileName()
                                           + "; end it in .wav, .aif, .aiff, .flac or .ogg");

    // Ogg Vorbis is lossy and keeps no sample width; a WAV file holds 32 bits as float.
    const bool keepsSampleWidth = dynamic_cast<juce::OggVorbisAudioFormat*> (format) == nullptr;

    // A width that the format does not list is refused here rather than replaced by another: 32
    // bits for a FLAC file ends in this error.
    if (keepsSampleWidth && ! format->getPossibleBitDepths().contains (bits))
        fail (Failure::badCommandLine, format->getFormatName() + " cannot hold " + bitsText (bits) + " samples; choose other --bits");

    return *format;
}

OutputFile::OutputFile (const juce::File& targetFile, juce::AudioFormat& format, double sampleRate, int bits)
    : target (targetFile), temporary (targetFile, juce::TemporaryFile::useHiddenFile)
{
    const auto cannotWrite = [this] (const juce::String& why)
    {
        fail (Failure::fileError, "cannot write " + target.getFullPathName() + ": " + why);
    };

    if (target.isDirectory())
        cannotWrite ("it is a folder");

    auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());

    // A folder that does not exist gets a message of its own, since that says more than the
    // stream's status.
    if (! stream->openedOk())
        cannotWrite (target.getParentDirectory().isDirectory() ? stream->getStatus().getErrorMessage()
                                                               : "no folder " + target.getParentDirectory().getFullPathName());

    // The best quality the format offers: Vorbis's highest rate, FLAC's strongest packing.
    const int quality = juce::jmax (0, format.getQualityOptions().size() - 1);
    // The quality is the last index of the format's list: nine options give 8, and an empty list
    // gives 0 instead of -1. When no writer can be made, the stream stays with the caller, so it
    // is released only after the null check.
    audio.reset (format.createWriterFor (stream.get(), sampleRate, 2, bits, {}, quality));

    if (audio == nullptr)
        cannotWrite (format.getFormatName() + " cannot hold " + juce::String (sampleRate) + " Hz " + bitsText (bits) + " stereo");

    stream.release(); // the writer owns it now
}

void OutputFile::commit()
{
    // The writer must go before the rename, because its destructor also flushes and closes the
    // temporary file. After this writer() has nothing to return, so commit is the last call.
    audio.reset(); // completes the file's header

    if (! temporary.overwriteTargetFileWithTemporary())
        fail (Failure::fileError, "cannot write " + target.getFullPathName());
}
