#include "editor/Editor.h"

#include "processor/Processor.h"

Editor::Editor (Processor& p)
    : AudioProcessorEditor (p), processor (p)
{
    setSize (1180, 760);
    startTimerHz (30);
}

Editor::~Editor()
{
    stopTimer();
}

void Editor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff071018));
}

void Editor::resized() {}

void Editor::timerCallback()
{
    if (! isShowing())
        return;

    animationTime += 0.033333335f;
    repaint();
}
