#include "tools/render/OutputFile.h"

#include "tools/common/Failure.h"

namespace
{
    juce::String bitsText (int bits)
    {
        return bits == 32 ? "32-bit float" : juce::String (bits) + "-bit";
    }
}

juce::AudioFormat& outputFormat (juce::AudioFormatManager& formats, const juce::File& file, int bits)
{
    auto* format = formats.findFormatForFileExtension (file.getFileExtension());

    if (format == nullptr)
        fail (Failure::badCommandLine, "cannot tell a format from the name " + file.getFileName()
                                           + "; end it in .wav, .aif, .aiff, .flac or .ogg");

    // Ogg Vorbis is lossy and keeps no sample width; a WAV file holds 32 bits as float.
    const bool keepsSampleWidth = dynamic_cast<juce::OggVorbisAudioFormat*> (format) == nullptr;

    if (keepsSampleWidth && ! format->getPossibleBitDepths().contains (bits))
        fail (Failure::badCommandLine, format->getFormatName() + " cannot hold " + bitsText (bits) + " samples; choose other --bits");

    return *format;
}

OutputFile::OutputFile (const juce::File& target, juce::AudioFormat& outputFormat, double rate, int bits)
    : format (outputFormat), sampleRate (rate), file (target)
{
    // The best quality the format offers: Vorbis's highest rate, FLAC's strongest packing.
    const int quality = juce::jmax (0, format.getQualityOptions().size() - 1);
    auto stream = file.streamToHandOver();
    audio.reset (format.createWriterFor (stream.get(), sampleRate, 2, bits, {}, quality));

    if (audio == nullptr)
        file.fail (format.getFormatName() + " cannot hold " + juce::String (sampleRate) + " Hz " + bitsText (bits) + " stereo");

    stream.release(); // the writer owns it now
    file.check();     // the header the writer has written so far
}

void OutputFile::write (const juce::AudioBuffer<float>& block, int numSamples)
{
    const bool ok = audio->writeFromAudioSampleBuffer (block, 0, numSamples);
    file.check();

    if (! ok)
        file.fail ("the " + format.getFormatName() + " writer failed");

    written += numSamples;
}

void OutputFile::commit()
{
    audio.reset(); // the writer's last bytes and its final header, through the checked stream
    file.commit ([this] (const juce::File& temporary) { return readBack (temporary); });
}

juce::String OutputFile::readBack (const juce::File& temporary) const
{
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (new juce::FileInputStream (temporary), true));

    if (reader == nullptr)
        return "it does not read back as a " + format.getFormatName();

    if (reader->sampleRate != sampleRate || reader->numChannels != 2 || reader->lengthInSamples != written)
        return "it reads back as " + juce::String (reader->numChannels) + " channels of " + juce::String (reader->lengthInSamples)
               + " samples at " + juce::String (reader->sampleRate) + " Hz, not the 2 channels of " + juce::String (written)
               + " at " + juce::String (sampleRate) + " Hz written";

    return {};
}
