#include "editor/Editor.h"

#include "processor/Processor.h"

void Editor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff071018));
}

void Editor::cable (juce::Graphics&, juce::Point<float>, juce::Point<float>, juce::Colour, float) const {}

void Editor::card (juce::Graphics&, const juce::String&, juce::Rectangle<float>, juce::Colour, Signature, float) const {}
