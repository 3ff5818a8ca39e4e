#include "host/sdl/session.h"

#include <ctime>

#include "host/script/file.h"
#include "host/script/script.h"

namespace sdlhost {

bool prepare_session(const WindowOptions& options, Session& session, std::string& error) {
    session.arguments = options.arguments;
    if (!options.replay.empty()) {
        std::string text;
        if (!script::read_script_file(options.replay, text, error)) return false;
        script::Script script = script::parse_script(text);
        if (script.error_line) {
            error = options.replay + ": " + script.error;
            return false;
        }
        std::vector<KeyDelivery::Key> keys;
        for (const script::Action& action : script.actions) {
            // Captures are the runner's business; the window plays the keys.
            if (action.kind == script::Action::Shot) continue;
            // A key after a wait has no time of its own until the runner has looked.
            if (action.kind == script::Action::WaitText ||
                action.kind == script::Action::WaitStill) {
                error = options.replay + ": waits are the runner's; the window replays keys";
                return false;
            }
            keys.push_back({action.milliseconds, action.key, action.kind == script::Action::Press});
        }
        session.replay = std::move(keys);
        ScriptHead head = script_head(text);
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
    if (session.replay) host.replay(std::move(*session.replay));
    pc::Machine machine(&host);
    if (session.epoch) machine.dos.set_calendar(*session.epoch);
    machine.dos.set_search_folder(session.data_folder);
    return machine.run(entry, session.arguments);
}

} // namespace sdlhost
