// A session in the window written down as a script of the headless runner, so that
//
//   zumbrak-headless --script FILE --time T --name NAME -- ARGS
//
// plays it again exactly: the same screens, the same speaker, the same end. The head of
// the file names T, the calendar time the program saw at its start, on a line "# time T",
// NAME, the program's name as it saw it (the game shows it, so it takes its time), on a
// line "# name NAME", and the command that replays it; then comes one line for every key
// the PC got (a gamepad's buttons as the keys they give), at its whole virtual
// millisecond, and at the end a line telling when and how the program ended. The runner
// reads "#" lines as comments; the window's --replay takes the time and the name from them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/keys/delivery.h"
#include "pc/keyboard.h"

namespace script {

class Recorder : public keys::KeyListener {
  public:
    Recorder() = default;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    ~Recorder() override;

    // Makes the record beside the file under a name of its own and writes its head; the
    // file itself stays as it is until begin. False, with the reason, when the file is
    // something other than a file (a directory, a FIFO, a device), when the record cannot
    // be made there, or when the name or the command line holds a control byte (a line
    // of the record cannot hold a newline, and the head's name is read back as it is).
    // The arguments are the game's command line, its name first.
    bool open(const std::string& path, int64_t epoch, const std::vector<std::string>& arguments,
              std::string& error);
    // The session starts: the record takes the file's name, over whatever had it (a link
    // there is replaced, never followed). False, with the reason, when it cannot.
    bool begin(std::string& error);
    void key(uint64_t milliseconds, pc::KeyCode code, bool down);
    void key(const keys::TimedKey& key) override {
        this->key(key.milliseconds, key.code, key.down);
    }
    // The program ended at this clock with this status; closed: the window was closed.
    void end(uint64_t clock, int status, bool closed);
    // Closes the file; false, with the reason, when any of it could not be written. A
    // record that never began is thrown away and the file keeps what it had.
    bool close(std::string& error);

  private:
    void line(const std::string& text);

    std::FILE* file_ = nullptr;
    std::string path_;  // the file's name, as it was given
    std::string place_; // the same from the root
    std::string made_;  // the record's own name until it begins
    bool begun_ = false;
    bool failed_ = false;
};

// What a script's head says about the run it came from: its first line "# time T" and
// its first line "# name NAME". A "# time" line that the program's calendar cannot hold
// leaves no time and says why in `error`, in the runner's words for its --time, which
// that line gives the replay.
struct ScriptHead {
    std::optional<int64_t> time;
    std::optional<std::string> name;
    std::string error;
};
ScriptHead script_head(std::string_view script);

} // namespace script
