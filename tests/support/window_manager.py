#!/usr/bin/env python3
"""What the shell tests need of a window manager, which a bare X server lacks; libX11
through ctypes, with no Python binding to install.

    window_manager.py atoms          makes the atoms by which a window manager asks a window
                                     to close (WM_PROTOCOLS, WM_DELETE_WINDOW). JUCE only looks
                                     them up: without them its windows list no protocol and
                                     take no such message. Run before the program starts, on
                                     a server that keeps its atoms once this client has gone
                                     (Xvfb -noreset).
    window_manager.py close WINDOW   asks the window to close as a window manager does when
                                     its close button is pressed: a WM_DELETE_WINDOW message,
                                     which the window must list in its WM_PROTOCOLS. Unlike
                                     `xdotool windowclose`, which destroys the window under the
                                     program, the program decides; JUCE's windows close as from
                                     their own close button.
"""

import ctypes
import ctypes.util
import sys

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XGetWMProtocols.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_int)]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    """XClientMessageEvent, padded to the size of an XEvent (24 longs)."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


CLIENT_MESSAGE, NO_EVENT_MASK, CURRENT_TIME = 33, 0, 0


def close(display, window):
    protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", False)
    delete = x11.XInternAtom(display, b"WM_DELETE_WINDOW", False)

    listed, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_int()
    if not x11.XGetWMProtocols(display, window, ctypes.byref(listed), ctypes.byref(count)):
        sys.exit(f"window_manager: window {window} lists no WM_PROTOCOLS")
    asks = delete in listed[:count.value]
    x11.XFree(listed)
    if not asks:
        sys.exit(f"window_manager: window {window} does not take WM_DELETE_WINDOW")

    event = ClientMessage(type=CLIENT_MESSAGE, window=window, message_type=protocols, format=32)
    event.data[0], event.data[1] = delete, CURRENT_TIME
    if not x11.XSendEvent(display, window, False, NO_EVENT_MASK, ctypes.byref(event)):
        sys.exit("window_manager: the X server refused the message")


def main():
    command = sys.argv[1:2]
    if not (command == ["atoms"] and len(sys.argv) == 2 or command == ["close"] and len(sys.argv) == 3):
        sys.exit(__doc__)
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("window_manager: cannot open the display")
    if command == ["atoms"]:
        for name in (b"WM_PROTOCOLS", b"WM_DELETE_WINDOW"):
            x11.XInternAtom(display, name, False)
    else:
        close(display, int(sys.argv[2], 0))
    x11.XSync(display, False)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
