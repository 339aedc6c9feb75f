/*
 * Writes the bytes through a Replacement and commits only after the write.
 */
#include "tools/presets/PresetFiles.h"

#include "tools/common/Replacement.h"

void replaceFile (const juce::File& file, const void* data, size_t size)
{
    Replacement replacement (file);
    replacement.write (data, size);
    replacement.commit();
}
