// The game's window: the display of the emulated PC at 4:3, enlarged pixel by pixel to an
// integer multiple and then smoothly to the window, letterboxed, never stretched.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/render/render.h"
#include "host/sdl/layout.h"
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
    // The window was uncovered or resized: the next frame is drawn whatever it shows.
    void invalidate() { stale_ = true; }
    void toggle_fullscreen();
    // Saves what the window shows as zumbrakNNN.png in the current directory.
    void screenshot();

  private:
    bool inputs_changed(const pc::Display& display);
    void compose();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* source_ = nullptr;   // the rendered display, one texel a pixel
    SDL_Texture* enlarged_ = nullptr; // the same, enlarged by whole factors
    int enlarged_width_ = 0, enlarged_height_ = 0;
    render::Image image_;
    bool have_image_ = false;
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
