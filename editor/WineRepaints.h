#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_WINDOWS
/** Under Wine, hands the repaints that a component's window has pending to it now.

    JUCE 7.0.5 on Windows passes repaints to a window only when a display reports its
    vertical blank (DXGI's WaitForVBlank). Wine 8 does not implement that call, so under
    Wine (the Windows plug-in in a Linux host through a bridge, or the tests here) a JUCE
    window paints once and never again. Windows itself is left to the framework.
*/
inline void flushRepaintsUnderWine (juce::Component& component)
{
    // Wine's ntdll has functions of its own, which Windows' lacks.
    static const bool underWine = []
    {
        juce::DynamicLibrary ntdll ("ntdll.dll");
        return ntdll.getFunction ("wine_get_version") != nullptr;
    }();

    if (underWine)
        if (auto* peer = component.getPeer())
            peer->performAnyPendingRepaintsNow();
}
#endif
