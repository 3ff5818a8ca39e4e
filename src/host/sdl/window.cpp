/*
 * Draws the emulated display into the window's own surface and sends the server just the
 * rectangles that differ. frame() has two paths: in mode 13h with the same colours it compares the
 * plane's bytes, otherwise it renders the whole picture and compares it with the previous one.
 * Both paths scale through scaler_ into pixels_, which is either the surface itself or canvas_,
 * and end in show(). stale_ ties the steps together: a resize, an uncovering or a new surface sets
 * it, and draw_whole() clears it after setting up the scaler that draw_boxes() then relies on.
 */
#include "host/sdl/window.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/sdl/complaint.h"
#include "host/sdl/icon.h"
#include "pc/clocks.h"

namespace sdlhost {

namespace {

// Blink and cursor phases change a few times a second; a text screen is looked at this
// often (in PIT clocks, a thirtieth of a second) to catch them.
constexpr uint64_t TextPhaseCheck = pc::ClocksPerSecond / 30;
// Past this many rectangles the X server gets their bounding box in one piece.
constexpr size_t MaxRects = 64;

// A different size counts as a change, so the first call on an empty vector fills it and returns
// true.
bool copy_changed(std::vector<uint8_t>& kept, const void* data, size_t bytes) {
    if (kept.size() == bytes && std::memcmp(kept.data(), data, bytes) == 0) return false;
    kept.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + bytes);
    return true;
}

// Whether a window manager looks after the window and makes it fullscreen when asked: under
// X, one that follows the desktop's conventions names its own window on the root window.
// Without one SDL's fullscreen changes nothing on the screen, while SDL takes the window
// for as large as the display.
bool managed(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // SDL wants the version filled in before this call. When it cannot tell, or the window is not
    // an X11 one, the answer is true and SDL's own fullscreen is used.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // With True no atom is created: None means that no client has used the name on this server, so
    // no manager can have set it.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A property that is not there still gives Success, with type None, so the type and the count
    // have to be checked too.
    bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                    XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                 type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return named;
#else
    (void)window;
    return true;
#endif
}

} // namespace

bool Window::open(const char* title, int width, int height) {
    // Under X the window's pixels go straight to the server, in changed rectangles; a
    // texture behind them would only add a full copy a frame. Other video drivers have
    // no such path and keep their texture.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The hint has to stand before SDL_GetWindowSurface() below, where SDL chooses how the surface
    // reaches the screen.
    if (driver && std::strcmp(driver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_ || !SDL_GetWindowSurface(window_)) {
        complain(std::string("no window: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    // The surface borrows IconPixels without a copy. SDL_SetWindowIcon() makes its own, so the
    // surface can be freed at once.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(IconPixels), IconSize, IconSize, 32,
                                           IconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    return true;
}

void Window::close() {
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    surface_ = nullptr;
}

// In mode 13h with the colours as they were, only the plane's bytes need a look.
bool Window::plane_only_changed(const pc::Display& display) const {
    // The kept copies must all come from a mode 13h picture: 320 x 200 = 64000 bytes of plane and
    // 256 x 3 = 768 of colours. The size of dac_ is tested before memcmp reads it. A stale window
    // is refused here because the short path never draws it whole.
    return display.mode == 0x13 && mode_ == 0x13 && !stale_ && image_.width == 320 &&
           image_.height == 200 && plane_.size() == 64000 && dac_.size() == 256 * 3 &&
           std::memcmp(dac_.data(), display.dac, 256 * 3) == 0;
}

bool Window::inputs_changed(const pc::Display& display) {
    bool changed = display.mode != mode_ || display.rows != rows_;
    mode_ = display.mode;
    rows_ = display.rows;
    if (display.mode == 0x13) {
        // The |= runs each copy even when a change is already known. A short-circuiting || would
        // leave a later copy old, to be reported as a change in the next frame.
        changed |= copy_changed(plane_, display.plane, 64000);
        changed |= copy_changed(dac_, display.dac, 256 * 3);
        return changed;
    }
    // Two bytes for each of 80 columns: 25 rows make 4000 bytes.
    changed |= copy_changed(cells_, display.cells, size_t(80 * display.rows) * 2);
    changed |= display.cursor_column != cursor_column_ || display.cursor_row != cursor_row_;
    changed |= display.cursor_visible != cursor_visible_ || display.blink != blink_;
    cursor_column_ = display.cursor_column;
    cursor_row_ = display.cursor_row;
    cursor_visible_ = display.cursor_visible;
    blink_ = display.blink;
    return changed;
}

void Window::frame(const pc::Display& display) {
    if (!window_) return;
    if (plane_only_changed(display)) {
        std::vector<render::Rect> boxes =
            render::changed_boxes(display.plane, plane_.data(), 320, 200);
        render::refresh_boxes(display.plane, colours_, boxes, image_, plane_.data());
        draw_boxes(boxes);
        return;
    }
    // Asked before the tests below, whatever stale_ says, because the call also stores this
    // frame's inputs for the next comparison.
    bool changed = inputs_changed(display);
    bool text = display.mode != 0x13;
    bool phase_due = text && display.clock - last_text_check_ >= TextPhaseCheck;
    if (!changed && !phase_due && !stale_) return;
    // A redraw caused by a change also restarts the wait. With frames 10 ms apart and nothing
    // changing, the fourth one after it is rendered again.
    if (text) last_text_check_ = display.clock;
    // The short path draws with colours_ and does not refresh them; they hold there because it
    // requires the same DAC.
    if (!text) render::dac_colours(display.dac, colours_);
    render::Image previous = std::move(image_);
    image_ = render::render_display(display);
    if (stale_ || image_.width != previous.width || image_.height != previous.height) {
        draw_whole();
    } else {
        draw_boxes(render::changed_boxes(image_.pixels.data(), previous.pixels.data(), image_.width,
                                         image_.height));
    }
}

// Takes the window's pixels as they are now; false when there are none, or when the
// window changed size and must be drawn whole.
bool Window::take_surface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    // The size is compared as well as the pointer, as a new surface may lie at the old one's
    // address.
    if (surface == surface_ && surface->w == width_ && surface->h == height_) return true;
    surface_ = surface;
    width_ = surface->w;
    height_ = surface->h;
    // The scaler writes 32-bit words through a kept pointer and counts the pitch in words, so the
    // surface must have that format, need no lock and have a pitch divisible by four.
    direct_ = surface->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(surface) &&
              surface->pitch % 4 == 0;
    if (direct_) {
        canvas_.clear();
        pixels_ = static_cast<uint32_t*>(surface->pixels);
        pitch_ = surface->pitch / 4;
    } else {
        canvas_.assign(size_t(width_) * size_t(height_), 0);
        pixels_ = canvas_.data();
        pitch_ = width_;
    }
    // A new surface holds nothing of the picture yet, so boxes alone would not do.
    stale_ = true;
    return false;
}

void Window::draw_whole() {
    // The result is not needed, since everything is drawn anyway. stale_ is cleared after the call
    // because the call may set it.
    take_surface();
    if (!surface_) return;
    stale_ = false;
    // The scaler fills just the picture's rectangle; this blackens the bars around it.
    for (int y = 0; y < height_; y++) std::fill_n(pixels_ + size_t(y) * size_t(pitch_), width_, 0u);
    scaler_.configure(image_.width, image_.height, render::picture_rect(width_, height_));
    if (image_.width > 0) {
        scaler_.draw(image_.pixels.data(), {0, 0, image_.width, image_.height}, pixels_, pitch_);
    }
    show({SDL_Rect{0, 0, width_, height_}});
}

void Window::draw_boxes(const std::vector<render::Rect>& boxes) {
    if (boxes.empty()) return;
    // On a new surface the boxes are dropped, and the next frame() finds stale_ set and draws
    // everything.
    if (!take_surface()) return;
    std::vector<SDL_Rect> rects;
    for (const render::Rect& box : boxes) {
        render::Rect out = scaler_.draw(image_.pixels.data(), box, pixels_, pitch_);
        if (out.width > 0) rects.push_back({out.x, out.y, out.width, out.height});
    }
    show(std::move(rects));
}

void Window::show(std::vector<SDL_Rect> rects) {
    if (rects.empty()) return;
    if (!direct_) {
        for (const SDL_Rect& r : rects) {
            // The canvas has no padding: in a window 640 wide, x 10 and y 2 start at pixel 2 x 640
            // + 10 = 1290.
            const uint32_t* from = canvas_.data() + size_t(r.y) * size_t(width_) + size_t(r.x);
            uint8_t* to = static_cast<uint8_t*>(surface_->pixels) +
                          size_t(r.y) * size_t(surface_->pitch) +
                          size_t(r.x) * size_t(surface_->format->BytesPerPixel);
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, from, width_ * 4,
                              surface_->format->format, to, surface_->pitch);
        }
    }
    // 64 rectangles go as they are, 65 become one. This follows the conversion, so that only
    // changed pixels are converted; those between them are already on the surface.
    if (rects.size() > MaxRects) {
        SDL_Rect all = rects[0];
        for (const SDL_Rect& r : rects) SDL_UnionRect(&all, &r, &all);
        rects = {all};
    }
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

void Window::toggle_fullscreen() {
    if (!window_) return;
    stale_ = true;
    // Tested first, because SDL's flags do not show this kind of fullscreen.
    if (covering_) {
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        covering_ = false;
        return;
    }
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Rect display;
    if (!full && !managed(window_) &&
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
        // Place and size are saved before the window moves, for the way back.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        covering_ = true;
        return;
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::set_title(const char* title) {
    if (window_) SDL_SetWindowTitle(window_, title);
}

// Takes the pixels last drawn, at the window's size and with the black bars. Before the first
// drawing pixels_ is null and nothing is written.
void Window::screenshot() {
    if (!pixels_) return;
    render::Image shot{width_, height_, {}};
    for (int y = 0; y < height_; y++) {
        const uint32_t* row = pixels_ + size_t(y) * size_t(pitch_);
        for (int x = 0; x < width_; x++) shot.pixels.push_back(row[x] & 0xFFFFFF);
    }
    int error = 0;
    std::string name = render::write_numbered_png("zumbrak", shot, error);
    if (!name.empty())
        std::fprintf(stderr, "zumbrak: screenshot %s\n", name.c_str());
    else if (error == EEXIST)
        std::fprintf(stderr, "zumbrak: no screenshot number is free\n");
    else
        std::fprintf(stderr, "zumbrak: the screenshot could not be written: %s\n",
                     std::strerror(error));
}

} // namespace sdlhost
