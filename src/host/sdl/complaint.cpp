#include "host/sdl/complaint.h"

#include <SDL.h>

#include <cstdio>

#include "pc/platform.h"

namespace sdlhost {

void complain(const std::string& message) {
    std::fprintf(stderr, "zumbrak: %s\n", message.c_str());
    if (pc::platform::has_standard_error()) return;
    // SDL shows the box before SDL_Init and after SDL_Quit too, with no window of its own.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ZuMbRaK v2.0", message.c_str(), nullptr);
}

} // namespace sdlhost
