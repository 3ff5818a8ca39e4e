// zumbrak: the game in its window, in the player's folder (the current directory, or on
// Windows %APPDATA%\ZuMbRaK beside the data of the program's folder), with its own command
// line; the window's options (host/realtime/options.h) are taken out of it first, and the files
// they name are opened before the program changes folder. What stops it is said on standard
// error, and in a box where the program has none (sdlhost::complain).
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/realtime/saving.h"
#include "host/realtime/settings.h"
#include "host/sdl/complaint.h"
#include "host/sdl/session.h"
#include "main.h"
#include "pc/platform.h"

int main(int argc, char** argv) {
    realtime::WindowOptions options;
    sdlhost::Session session;
    std::string error;
    if (!realtime::parse_window_options(argc, argv, options, error) ||
        !sdlhost::prepare_session(options, session, error) ||
        !pc::platform::enter_player_folder(session.data_folder, error)) {
        sdlhost::complain(error);
        return 2;
    }
    sdlhost::SdlHost host;
    // Said before the game starts, and kept in the title, so that nobody plays for a high
    // score the directory will not take.
    std::string reason;
    if (!realtime::files_are_kept(".", reason)) {
        std::error_code ignored;
        std::fprintf(stderr,
                     "zumbrak: nothing will be saved: %s cannot be written (%s); the game "
                     "speed, the high scores and the ending text are lost when the game ends\n",
                     std::filesystem::current_path(ignored).string().c_str(), reason.c_str());
        host.note("nothing will be saved: " + reason);
    }
    // The volume of the command line is this run's; the volume keys' is kept for the next.
    std::string settings = realtime::settings_path();
    host.set_volume(options.volume.value_or(realtime::read_volume(settings).value_or(100)),
                    settings);
    if (options.keep_running) host.keep_running();
    if (!host.open()) return 1;
    if (session.recording && !session.recorder.begin(error)) {
        host.close();
        sdlhost::complain(error);
        return 2;
    }
    int status = sdlhost::run_session(host, session, MAIN);
    host.close();
    if (session.recording && !session.recorder.close(error)) {
        sdlhost::complain(error);
        if (status == 0) status = 1;
    }
    return status;
}
