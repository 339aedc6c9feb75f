#include "editor/Editor.h"

#include "processor/Processor.h"

Editor::Editor (Processor& p)
    : AudioProcessorEditor (p), processor (p)
{
    setLookAndFeel (&look);
    setSize (1180, 760);
    startTimerHz (30);
}

Editor::~Editor()
{
    stopTimer();
    setLookAndFeel (nullptr);
}

void Editor::resized() {}

void Editor::timerCallback()
{
    if (! isShowing())
        return;

    animationTime += 0.033333335f;
    repaint();
}

void Editor::choosePreset() {}
