/*
 * Hands out a script's presses and releases in time order, dropping its other actions; only the
 * first part is started, so keys end at the first wait.
 */
#include "host/script/replay.h"

namespace script {

ScriptKeys::ScriptKeys(Script script) : timeline_(std::move(script)) {
    timeline_.start_part(0);
}

std::optional<keys::TimedKey> ScriptKeys::next() {
    while (timeline_.next_milliseconds()) {
        Action action = timeline_.take();
        if (action.kind == Action::Press || action.kind == Action::Release)
            return keys::TimedKey{action.milliseconds, action.key, action.kind == Action::Press};
    }
    return std::nullopt;
}

} // namespace script
