// The game's window: the display of the emulated PC at 4:3, letterboxed, never stretched,
// drawn by the host itself into the window's own pixels. A frame redraws only the boxes
// of the picture that changed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/render/render.h"
#include "pc/machine.h"

namespace sdlhost {

class Window {
  public:
    // False, with SDL's reason on standard error, when no window can be opened.
    bool open(const char* title, int width, int height);
    void close();
    ~Window() { close(); }

    // Called at the display's frame rate: shows the display if what it shows changed,
    // or, in a text mode, if the blink of the characters or of the cursor did.
    void frame(const pc::Display& display);
    // The window was uncovered or resized: the next frame is drawn whole.
    void invalidate() { stale_ = true; }
    // Fullscreen and back. Without a window manager to ask, the window covers the display
    // itself, so the picture always has the size the window really has.
    void toggle_fullscreen();
    void set_title(const char* title);
    // Saves what the window shows as zumbrakNNN.png in the current directory.
    void screenshot();

  private:
    bool plane_only_changed(const pc::Display& display) const;
    bool inputs_changed(const pc::Display& display);
    bool take_surface();
    void draw_whole();
    void draw_boxes(const std::vector<render::Rect>& boxes);
    void show(std::vector<SDL_Rect> rects);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool covering_ = false;        // covers the display in place of a fullscreen
    SDL_Rect windowed_{};          // where it was and how large before that
    bool direct_ = false;          // the window's pixels are 0xRRGGBB words: drawn in place
    std::vector<uint32_t> canvas_; // otherwise drawn here and converted
    uint32_t* pixels_ = nullptr;
    int pitch_ = 0, width_ = 0, height_ = 0;
    render::Scaler scaler_;
    render::Image image_;
    uint32_t colours_[256] = {};
    bool stale_ = true;
    uint64_t last_text_check_ = 0; // clock of the last look at the blink phases

    // What the last frame was made from.
    uint8_t mode_ = 0xFF;
    int rows_ = 0;
    int cursor_column_ = -1, cursor_row_ = -1;
    bool cursor_visible_ = false, blink_ = false;
    std::vector<uint8_t> plane_, dac_, cells_;
};

} // namespace sdlhost
