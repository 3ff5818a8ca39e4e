/*
 * Reads up to 1 << 20 32-bit words of the property over its own connection and copies them before
 * Xlib's buffer is freed.
 */
#include "window_icon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

std::vector<unsigned long> window_icon(const char* display, unsigned long window) {
    std::vector<unsigned long> icon;
    Display* server = XOpenDisplay(display);
    if (!server) return icon;
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(server, window, XInternAtom(server, "_NET_WM_ICON", False), 0, 1 << 20,
                           False, XA_CARDINAL, &type, &format, &count, &left, &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items over as longs, sign-extended.
        const unsigned long* words = reinterpret_cast<const unsigned long*>(data);
        // Where long has 64 bits, opaque black 0xFF000000 arrives as 0xFFFFFFFFFF000000; the mask
        // restores it, so that shifting by 24 gives 0xFF.
        for (unsigned long i = 0; i < count; i++) icon.push_back(words[i] & 0xFFFFFFFFu);
    }
    if (data) XFree(data);
    XCloseDisplay(server);
    return icon;
}
