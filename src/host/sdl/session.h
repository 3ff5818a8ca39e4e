// One run of the game in the window as its options ask: recorded to a file, played from
// one, or both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/realtime/options.h"
#include "host/script/record.h"
#include "host/script/replay.h"
#include "host/sdl/host.h"

namespace sdlhost {

struct Session {
    std::vector<std::string> arguments; // the game's command line, its name first
    script::Recorder recorder;
    bool recording = false;
    std::optional<script::ScriptKeys> replay;
    std::optional<int64_t> epoch; // the calendar time the program sees at start
    std::string data_folder;      // where the data is read from, when not in the current one
};

// Reads the script to replay, with the time and the program's name it names, and makes
// the record beside its file (it takes the file's name when the recorder begins, once the
// window is open); false, with the reason, when either cannot be done.
bool prepare_session(const realtime::WindowOptions& options, Session& session, std::string& error);

// Runs the entry point on a fresh machine with the host; returns the exit status.
int run_session(SdlHost& host, Session& session, int (*entry)(int, char**));

} // namespace sdlhost
