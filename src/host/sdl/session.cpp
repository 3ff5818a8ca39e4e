#include "host/sdl/session.h"

#include <ctime>

#include "host/script/file.h"
#include "host/script/script.h"
#include "pc/platform.h"

namespace sdlhost {

bool prepare_session(const realtime::WindowOptions& options, Session& session, std::string& error) {
    session.arguments = options.arguments;
    if (!options.replay.empty()) {
        // A FIFO or a device would hold the window back before it opens, or never end.
        if (pc::platform::file_state(options.replay).kind == pc::platform::FileState::Other) {
            error = "cannot read the script " + options.replay + ": it is not a regular file";
            return false;
        }
        std::string text;
        if (!script::read_script_file(options.replay, text, error)) return false;
        script::Script script = script::parse_script(text);
        if (script.error_line) {
            error = options.replay + ": " + script.error;
            return false;
        }
        // A key after a wait has no time of its own until the runner has looked; the window
        // plays the keys and passes over the captures, the runner's business.
        if (script::has_waits(script)) {
            error = options.replay + ": waits are the runner's; the window replays keys";
            return false;
        }
        session.replay.emplace(std::move(script));
        script::ScriptHead head = script::script_head(text);
        if (!head.error.empty()) {
            error = options.replay + ": " + head.error;
            return false;
        }
        session.epoch = head.time;
        if (head.name) session.arguments[0] = *head.name;
    }
    if (!options.record.empty()) {
        if (!session.epoch) session.epoch = int64_t(std::time(nullptr));
        if (!session.recorder.open(options.record, *session.epoch, session.arguments, error))
            return false;
        session.recording = true;
    }
    return true;
}

int run_session(SdlHost& host, Session& session, int (*entry)(int, char**)) {
    if (session.recording) host.record_to(&session.recorder);
    if (session.replay) host.replay(&*session.replay);
    pc::Machine machine(&host);
    if (session.epoch) machine.dos.set_calendar(*session.epoch);
    machine.dos.set_search_folder(session.data_folder);
    return machine.run(entry, session.arguments);
}

} // namespace sdlhost
