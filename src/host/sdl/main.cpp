// zumbrak: the game in its window, in the player's folder (the current directory, or on
// Windows %APPDATA%\ZuMbRaK beside the data of the program's folder), with its own command
// line; the window's options (host/sdl/options.h) are taken out of it first, and the files
// they name are opened before the program changes folder.
#include <cstdio>
#include <string>

#include "host/sdl/session.h"
#include "main.h"
#include "pc/platform.h"

int main(int argc, char** argv) {
    sdlhost::WindowOptions options;
    sdlhost::Session session;
    std::string error;
    if (!sdlhost::parse_window_options(argc, argv, options, error) ||
        !sdlhost::prepare_session(options, session, error) ||
        !pc::platform::enter_player_folder(session.data_folder, error)) {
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
