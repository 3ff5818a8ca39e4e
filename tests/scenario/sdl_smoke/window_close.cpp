/*
 * Sends a single ClientMessage over a connection opened just for it; true means only that the
 * event went out, so the caller must still wait for the window or its program to end.
 */
#include "window_close.h"

#include <X11/Xlib.h>

bool ask_window_to_close(const char* display, unsigned long window) {
    Display* server = XOpenDisplay(display);
    if (!server) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(server, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(server, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    bool sent = XSendEvent(server, window, False, NoEventMask, &event) != 0;
    XFlush(server);
    XCloseDisplay(server);
    return sent;
}
