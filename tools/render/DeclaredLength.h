#pragma once

#include <optional>

#include <sndfile.h>

#include <juce_core/juce_core.h>

/** How many bytes of samples an uncompressed file's header promises, for the containers
    that libsndfile opens cut short as a shorter file, with no error (W64's not even in its
    log): WAV in both its forms, AIFF (AIFC too) and CAF through libsndfile's chunk
    interface; W64 and RF64, for which it has none, from the one field of the header that
    says it. Nothing for other containers (FLAC and Ogg fail as they are read), nor when the
    field cannot be found. The count is the header's, whatever it holds: placeholders too. */
std::optional<juce::int64> declaredSoundBytes (SNDFILE* sound, int format, const juce::File& file);
