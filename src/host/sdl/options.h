// The window's own options, taken out of the command line before the game sees it:
//
//   zumbrak [--record FILE] [--replay FILE] [GAME ARGUMENTS...] [-- GAME ARGUMENTS...]
//
// --record writes the session's keys to FILE as a script of the headless runner;
// --replay plays such a script in the window at real speed, the player's own keys left
// out. Both may be given, to record a replay. Everything after "--" is the game's.
#pragma once

#include <string>
#include <vector>

namespace sdlhost {

struct WindowOptions {
    std::string record, replay;         // file names, empty when not given
    std::vector<std::string> arguments; // the game's command line, its name first
};

// False, with the reason, when an option lacks its file or is given twice.
bool parse_window_options(int argc, char** argv, WindowOptions& options, std::string& error);

} // namespace sdlhost
