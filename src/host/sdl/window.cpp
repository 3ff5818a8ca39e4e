#include "host/sdl/window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "pc/costs.h"

namespace sdlhost {

namespace {

// Blink and cursor phases change a few times a second; a text screen is looked at this
// often (in PIT clocks, a thirtieth of a second) to catch them.
constexpr uint64_t TextPhaseCheck = pc::cost::ClocksPerSecond / 30;

bool copy_changed(std::vector<uint8_t>& kept, const void* data, size_t bytes) {
    if (kept.size() == bytes && std::memcmp(kept.data(), data, bytes) == 0) return false;
    kept.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + bytes);
    return true;
}

} // namespace

bool Window::open(const char* title, int width, int height) {
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        std::fprintf(stderr, "zumbrak: no window: %s\n", SDL_GetError());
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
}

void Window::close() {
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    if (source_) SDL_DestroyTexture(source_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    enlarged_ = source_ = nullptr;
    renderer_ = nullptr;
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
    if (!renderer_) return;
    bool changed = inputs_changed(display);
    bool text = display.mode != 0x13;
    bool phase_due = text && display.clock - last_text_check_ >= TextPhaseCheck;
    if (!changed && !phase_due && !stale_) return;
    if (text) last_text_check_ = display.clock;
    render::Image image = render::render_display(display);
    bool same = have_image_ && image.width == image_.width && image.height == image_.height &&
                image.pixels == image_.pixels;
    if (same && !stale_) return;
    image_ = std::move(image);
    have_image_ = true;
    stale_ = false;
    compose();
    SDL_RenderPresent(renderer_);
}

// Draws the last image into the back buffer: up by a whole factor without smoothing,
// then smoothly to the 4:3 rectangle.
void Window::compose() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    if (!have_image_) return;
    int w = 0, h = 0;
    if (source_) SDL_QueryTexture(source_, nullptr, nullptr, &w, &h);
    if (!source_ || w != image_.width || h != image_.height) {
        if (source_) SDL_DestroyTexture(source_);
        source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    image_.width, image_.height);
        if (!source_) return;
        SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(source_, nullptr, image_.pixels.data(), image_.width * 4);

    int output_width = 0, output_height = 0;
    SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
    Rect place = picture_rect(output_width, output_height);
    SDL_Rect destination{place.x, place.y, place.width, place.height};
    int width = image_.width * integer_factor(image_.width, place.width);
    int height = image_.height * integer_factor(image_.height, place.height);
    if (width == image_.width && height == image_.height) {
        SDL_SetTextureScaleMode(source_, SDL_ScaleModeLinear);
        SDL_RenderCopy(renderer_, source_, nullptr, &destination);
        SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
        return;
    }
    if (!enlarged_ || width != enlarged_width_ || height != enlarged_height_) {
        if (enlarged_) SDL_DestroyTexture(enlarged_);
        enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                      width, height);
        enlarged_width_ = width;
        enlarged_height_ = height;
        if (!enlarged_) return;
        SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    }
    SDL_SetRenderTarget(renderer_, enlarged_);
    SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, enlarged_, nullptr, &destination);
}

void Window::toggle_fullscreen() {
    if (!window_) return;
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    stale_ = true;
}

void Window::screenshot() {
    if (!renderer_) return;
    std::string name;
    for (int number = 0; number < 1000; number++) {
        char candidate[32];
        std::snprintf(candidate, sizeof candidate, "zumbrak%03d.png", number);
        if (std::FILE* file = std::fopen(candidate, "rb")) {
            std::fclose(file);
            continue;
        }
        name = candidate;
        break;
    }
    if (name.empty()) {
        std::fprintf(stderr, "zumbrak: no free screenshot number left\n");
        return;
    }
    compose();
    render::Image shot;
    SDL_GetRendererOutputSize(renderer_, &shot.width, &shot.height);
    shot.pixels.resize(size_t(shot.width) * size_t(shot.height));
    bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, shot.pixels.data(),
                                     shot.width * 4) == 0;
    SDL_RenderPresent(renderer_);
    for (uint32_t& pixel : shot.pixels) pixel &= 0xFFFFFF;
    if (read && render::write_png(name, shot)) {
        std::fprintf(stderr, "zumbrak: screenshot %s\n", name.c_str());
    } else {
        std::fprintf(stderr, "zumbrak: screenshot %s could not be written\n", name.c_str());
    }
}

} // namespace sdlhost
