// The window's own options, taken out of the command line before the game sees it:
//
//   zumbrak [--record FILE] [--replay FILE] [--keep-running] [--volume PERCENT]
//           [GAME ARGUMENTS...] [-- GAME ARGUMENTS...]
//
// --record writes the session's keys to FILE as a script of the headless runner;
// --replay plays such a script in the window at real speed, the player's own keys left
// out. Both may be given, to record a replay. --keep-running keeps the game going while
// the window is minimised or has lost the focus, as a DOS PC went on behind the player's
// back; --volume sets the loudness for this run, 0 to 100. Everything after "--" is the
// game's.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace realtime {

struct WindowOptions {
    std::string record, replay;         // file names, empty when not given
    std::vector<std::string> arguments; // the game's command line, its name first
    bool keep_running = false;          // no freezing while the window is put aside
    std::optional<int> volume = {};     // percent
};

// False, with the reason, when an option lacks its value or is given twice, or a volume is
// not a whole number from 0 to 100.
bool parse_window_options(int argc, char** argv, WindowOptions& options, std::string& error);

} // namespace realtime
