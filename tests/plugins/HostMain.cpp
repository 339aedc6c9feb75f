// Entry point of the plug-in host tests, and the host's answer to X errors.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "plugins/Hosted.h"

// X is Linux's: on Windows (and under Wine, which draws through X itself) the host has
// neither X errors to answer nor atoms to make.
#if JUCE_LINUX
#include <X11/Xlib.h>   // after JUCE: its macros (None, Bool, Status) would clash with JUCE's names

namespace hosted
{
    /*  Two copies of JUCE share a host's process, the host's and the plug-in's, and X has one
        error handler per process. Each copy swaps it in and out while it sets up on its own
        message thread, so the host's handler (which ignores errors, as JUCE's does) can end
        up replaced by Xlib's default, which ends the process at the first error. */
    void ignoreXErrors()
    {
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    }
}

namespace
{
    /*  Names that a window manager creates on a desktop, and that JUCE's window code looks
        up without creating them: under a bare Xvfb each use of one is an X error. */
    void giveTheDisplayAWindowManagersAtoms()
    {
        static const char* const names[] {
            "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
            "_MOTIF_WM_HINTS", "_NET_FRAME_EXTENTS", "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_PING",
            "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE",
            "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WORKAREA",
        };

        // The connection stays open until the process ends: an X server that loses its
        // last client resets, and forgets every atom made since it started. Kept in a
        // static, so that a leak checker sees it held rather than lost.
        static auto* const display = XOpenDisplay (nullptr);

        if (display != nullptr)
            for (auto* name : names)
                XInternAtom (display, name, False);
    }
}
#else
namespace hosted
{
    void ignoreXErrors() {}
}

namespace
{
    void giveTheDisplayAWindowManagersAtoms() {}
}
#endif

#if ZERIZAZU_SANITIZED
// JUCE's VST3 host unloads a plug-in's module when its last instance goes, and glibc leaves
// that module's slot in each thread's dynamic TLS vector pointing nowhere: LeakSanitizer's
// scan of thread-local storage at exit followed it and crashed. The scan stays off in this
// host; what the loader keeps only there is named in tests/sanitizers/lsan.supp.
extern "C" const char* __lsan_default_options()
{
    return "use_tls=0";
}
#endif

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    giveTheDisplayAWindowManagersAtoms();
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
