// zumbrak: the game in its window, in the current directory, with its own command line;
// the window's options (host/sdl/options.h) are taken out of it first.
#include <cstdio>
#include <string>

#include "host/sdl/session.h"
#include "main.h"

int main(int argc, char** argv) {
    sdlhost::WindowOptions options;
    sdlhost::Session session;
    std::string error;
    if (!sdlhost::parse_window_options(argc, argv, options, error) ||
        !sdlhost::prepare_session(options, session, error)) {
        std::fprintf(stderr, "zumbrak: %s\n", error.c_str());
        return 2;
    }
    sdlhost::SdlHost host;
    if (!host.open()) return 1;
    int status = sdlhost::run_session(host, session, MAIN);
    host.close();
    if (session.recording && !session.recorder.close(error)) {
        std::fprintf(stderr, "zumbrak: %s\n", error.c_str());
        if (status == 0) status = 1;
    }
    return status;
}
