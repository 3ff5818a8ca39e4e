#include "host/script/record.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>

#include "host/render/files.h"
#include "host/script/file.h"
#include "pc/clocks.h"
#include "pc/keys.h"
#include "pc/platform.h"

namespace script {

namespace {

// A word for a POSIX shell: as it is when it holds nothing the shell would read, else in
// single quotes.
std::string shell_word(const std::string& word) {
    bool plain = !word.empty();
    for (char c : word) {
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    std::strchr("_./-=,:+", c) != nullptr;
        if (!safe) plain = false;
    }
    if (plain) return word;
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A control byte (a newline, a carriage return, a tab, an escape...), which a line of
// the record cannot carry as it is.
bool holds_control_byte(const std::string& word) {
    for (unsigned char c : word)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

} // namespace

Recorder::~Recorder() {
    std::string ignored;
    close(ignored);
}

bool Recorder::open(const std::string& path, int64_t epoch,
                    const std::vector<std::string>& arguments, std::string& error) {
    const char* Unrecordable =
        " holds a newline or another control byte, which no line of the record can carry";
    if (holds_control_byte(path)) {
        error = std::string("the record's file name") + Unrecordable;
        return false;
    }
    for (size_t i = 0; i < arguments.size(); i++) {
        if (!holds_control_byte(arguments[i])) continue;
        error = (i == 0 ? std::string("the program's name") : "argument " + std::to_string(i)) +
                Unrecordable;
        return false;
    }
    // A FIFO or a device would block or swallow the record; a directory cannot take it.
    if (pc::platform::file_state(path).kind == pc::platform::FileState::Other) {
        error = "cannot write the record " + path + ": it is not a regular file";
        return false;
    }
    // The window on Windows changes into the player's folder before the record takes its
    // name: a relative name is held from the folder it was given in.
    place_ = pc::platform::full_path(path);
    file_ = render::create_beside(place_, made_);
    if (!file_) {
        error = "cannot write the record " + path + ": " + std::strerror(errno);
        made_.clear();
        return false;
    }
    path_ = path;
    std::string replay = "# replay: zumbrak-headless --script " + shell_word(path) + " --time " +
                         std::to_string(epoch) + " --name " + shell_word(arguments[0]);
    if (arguments.size() > 1) {
        replay += " --";
        for (size_t i = 1; i < arguments.size(); i++) replay += " " + shell_word(arguments[i]);
    }
    line("# ZuMbRaK session, recorded in the window by zumbrak --record");
    line("# time " + std::to_string(epoch));
    line("# name " + arguments[0]);
    line(replay);
    line("# in a directory holding the zumbrak.cfg and top10.hs that this session started with");
    return true;
}

bool Recorder::begin(std::string& error) {
    if (!file_ || begun_) return true;
    if (!pc::platform::replace(made_, place_)) {
        error = "cannot write the record " + path_ + ": " + std::strerror(errno);
        std::string ignored;
        close(ignored);
        return false;
    }
    begun_ = true;
    made_.clear();
    return true;
}

void Recorder::line(const std::string& text) {
    if (!file_) return;
    // Each line goes out at once: a session that is killed keeps what it had.
    if (std::fprintf(file_, "%s\n", text.c_str()) < 0 || std::fflush(file_) != 0) failed_ = true;
}

void Recorder::key(uint64_t milliseconds, pc::KeyCode code, bool down) {
    std::string_view name = pc::key_name(code);
    if (name.empty()) return; // no key of the PC keyboard: the keyboard ignored it as well
    line("at " + std::to_string(milliseconds) + (down ? " press " : " release ") +
         std::string(name));
}

void Recorder::end(uint64_t clock, int status, bool closed) {
    char text[160];
    double seconds = double(clock) / double(pc::ClocksPerSecond);
    if (closed) {
        std::snprintf(text, sizeof text,
                      "# the window was closed at %.3f s: the replay stops there with --until %.3f",
                      seconds, seconds);
    } else {
        std::snprintf(text, sizeof text, "# the program ended at %.3f s with status %d", seconds,
                      status);
    }
    line(text);
}

bool Recorder::close(std::string& error) {
    if (!file_) return true;
    bool written = std::fclose(file_) == 0 && !failed_;
    file_ = nullptr;
    if (!begun_) {
        pc::platform::remove_file(made_);
        made_.clear();
        return true;
    }
    if (!written) error = "the record " + path_ + " could not be written whole";
    return written;
}

ScriptHead script_head(std::string_view script) {
    constexpr std::string_view Time = "# time ", Name = "# name ";
    ScriptHead head;
    bool time_seen = false;
    size_t number = 0;
    while (!script.empty()) {
        size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        number++;
        if (!time_seen && line.substr(0, Time.size()) == Time) {
            time_seen = true;
            std::string_view value = line.substr(Time.size());
            head.time = script::epoch_of(value);
            if (!head.time)
                head.error =
                    "script line " + std::to_string(number) + ": " + script::epoch_refused(value);
        } else if (!head.name && line.substr(0, Name.size()) == Name) {
            head.name = std::string(line.substr(Name.size()));
        }
    }
    return head;
}

} // namespace script
