#include "host/sdl/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "pc/costs.h"

namespace sdlhost {

namespace {

// Blink and cursor phases change a few times a second; a text screen is looked at this
// often (in PIT clocks, a thirtieth of a second) to catch them.
constexpr uint64_t TextPhaseCheck = pc::cost::ClocksPerSecond / 30;
// Changes are found in tiles of the picture this large.
constexpr int TileWidth = 16;
constexpr int TileHeight = 8;
// Past this many separate rectangles the whole window is sent at once.
constexpr size_t MaxRects = 64;

bool copy_changed(std::vector<uint8_t>& kept, const void* data, size_t bytes) {
    if (kept.size() == bytes && std::memcmp(kept.data(), data, bytes) == 0) return false;
    kept.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + bytes);
    return true;
}

bool tile_changed(const render::Image& a, const render::Image& b, int x, int y, int width,
                  int height) {
    for (int row = y; row < y + height; row++) {
        size_t at = size_t(row) * size_t(a.width) + size_t(x);
        if (std::memcmp(&a.pixels[at], &b.pixels[at], size_t(width) * 4) != 0) return true;
    }
    return false;
}

// The smallest rectangle of `area` that holds every pixel in which the images differ.
Rect changed_box(const render::Image& a, const render::Image& b, Rect area) {
    int left = area.x + area.width, right = area.x - 1, top = -1, bottom = -1;
    for (int row = area.y; row < area.y + area.height; row++) {
        const uint32_t* p = &a.pixels[size_t(row) * size_t(a.width)];
        const uint32_t* q = &b.pixels[size_t(row) * size_t(b.width)];
        int first = area.x;
        while (first < area.x + area.width && p[first] == q[first]) first++;
        if (first == area.x + area.width) continue;
        int last = area.x + area.width - 1;
        while (p[last] == q[last]) last--;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0) top = row;
        bottom = row;
    }
    if (top < 0) return {0, 0, 0, 0};
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace

bool Window::open(const char* title, int width, int height) {
    // The window's pixels go straight to the X server, in changed rectangles; a texture
    // behind them would only add a full copy a frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_ || !SDL_GetWindowSurface(window_)) {
        std::fprintf(stderr, "zumbrak: no window: %s\n", SDL_GetError());
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    return true;
}

void Window::close() {
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

bool Window::inputs_changed(const pc::Display& display) {
    bool changed = display.mode != mode_ || display.rows != rows_;
    mode_ = display.mode;
    rows_ = display.rows;
    if (display.mode == 0x13) {
        changed |= copy_changed(plane_, display.plane, 64000);
        changed |= copy_changed(dac_, display.dac, 256 * 3);
        return changed;
    }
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
    bool changed = inputs_changed(display);
    bool text = display.mode != 0x13;
    bool phase_due = text && display.clock - last_text_check_ >= TextPhaseCheck;
    if (!changed && !phase_due && !stale_) return;
    if (text) last_text_check_ = display.clock;
    render::Image previous = std::move(image_);
    image_ = render::render_display(display);
    if (stale_ || image_.width != previous.width || image_.height != previous.height) {
        draw_whole();
    } else {
        draw_changes(previous);
    }
}

void Window::draw_whole() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    stale_ = false;
    canvas_width_ = surface->w;
    canvas_height_ = surface->h;
    canvas_.assign(size_t(canvas_width_) * size_t(canvas_height_), 0);
    scaler_.configure(image_.width, image_.height, picture_rect(canvas_width_, canvas_height_));
    if (image_.width > 0) {
        scaler_.draw(image_.pixels.data(), {0, 0, image_.width, image_.height}, canvas_.data(),
                     canvas_width_);
    }
    show({SDL_Rect{0, 0, canvas_width_, canvas_height_}});
}

// Redraws the runs of changed tiles, cut down to the pixels that changed, each with a
// pixel of its neighbours around it, as the smooth step reads across their edges.
void Window::draw_changes(const render::Image& previous) {
    std::vector<SDL_Rect> rects;
    for (int y = 0; y < image_.height; y += TileHeight) {
        int height = std::min(TileHeight, image_.height - y);
        int run = -1;
        for (int x = 0; x <= image_.width; x += TileWidth) {
            int width = std::min(TileWidth, image_.width - x);
            bool changed = x < image_.width && tile_changed(image_, previous, x, y, width, height);
            if (changed && run < 0) run = x;
            if (changed || run < 0) continue;
            Rect box = changed_box(image_, previous, {run, y, x - run, height});
            run = -1;
            int left = std::max(box.x - 1, 0), top = std::max(box.y - 1, 0);
            int right = std::min(box.x + box.width + 1, image_.width);
            int bottom = std::min(box.y + box.height + 1, image_.height);
            Rect out = scaler_.draw(image_.pixels.data(), {left, top, right - left, bottom - top},
                                    canvas_.data(), canvas_width_);
            if (out.width > 0) rects.push_back({out.x, out.y, out.width, out.height});
        }
    }
    if (rects.empty()) return;
    if (rects.size() > MaxRects) rects = {SDL_Rect{0, 0, canvas_width_, canvas_height_}};
    show(rects);
}

void Window::show(const std::vector<SDL_Rect>& rects) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w != canvas_width_ || surface->h != canvas_height_) {
        stale_ = true;
        return;
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    int bytes = surface->format->BytesPerPixel;
    for (const SDL_Rect& r : rects) {
        const uint32_t* from = canvas_.data() + size_t(r.y) * size_t(canvas_width_) + size_t(r.x);
        uint8_t* to = pixels + size_t(r.y) * size_t(surface->pitch) + size_t(r.x) * size_t(bytes);
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, from, canvas_width_ * 4,
                          surface->format->format, to, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

void Window::toggle_fullscreen() {
    if (!window_) return;
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    stale_ = true;
}

void Window::screenshot() {
    if (canvas_.empty()) return;
    std::string name;
    for (int number = 0; number < 1000 && name.empty(); number++) {
        char candidate[32];
        std::snprintf(candidate, sizeof candidate, "zumbrak%03d.png", number);
        std::FILE* file = std::fopen(candidate, "rb");
        if (file)
            std::fclose(file);
        else
            name = candidate;
    }
    if (name.empty()) {
        std::fprintf(stderr, "zumbrak: no screenshot number is free\n");
        return;
    }
    render::Image shot{canvas_width_, canvas_height_, canvas_};
    if (render::write_png(name, shot)) {
        std::fprintf(stderr, "zumbrak: screenshot %s\n", name.c_str());
    } else {
        std::fprintf(stderr, "zumbrak: screenshot %s could not be written\n", name.c_str());
    }
}

} // namespace sdlhost
