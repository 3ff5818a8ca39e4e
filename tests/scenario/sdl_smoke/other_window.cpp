/*
 * Keeps one X connection open for as long as the window lives; if opening failed, destruction does
 * nothing.
 */
#include "other_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

OtherWindow::OtherWindow(const char* display) {
    Display* server = XOpenDisplay(display);
    if (!server) return;
    server_ = server;
    window_ = XCreateSimpleWindow(server, DefaultRootWindow(server), 0, 0, 200, 100, 0, 0, 0);
    XStoreName(server, window_, "elsewhere");
    XMapWindow(server, window_);
    // Xlib buffers requests; without this round trip another client could use the id before the
    // window exists.
    XSync(server, False);
}

OtherWindow::~OtherWindow() {
    if (!server_) return;
    XDestroyWindow(static_cast<Display*>(server_), window_);
    XCloseDisplay(static_cast<Display*>(server_));
}
