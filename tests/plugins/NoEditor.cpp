// The in-process reference here only processes and holds state: the editors these
// tests open are the hosted plug-ins' own. So this host compiles the processor
// without the editor's sources, and the reference has no editor to make.
#include "processor/Processor.h"

juce::AudioProcessorEditor* Processor::createEditor()
{
    return nullptr;
}
