// The headless host: virtual time only. It never sleeps; it names the clock of its next
// scripted action as its deadline, so the machine yields exactly then, and carries out
// every action that fell due: keys through the emulated keyboard, captures of the display.
// A script's wait looks at the display every few milliseconds until it is met, and the
// next part of the script is timed from then.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/script/script.h"
#include "pc/machine.h"

namespace headless {

struct HostSettings {
    script::Script script;               // what the run plays
    std::filesystem::path out_dir = "."; // captures, final.txt and speaker.log
    uint64_t until_clock = UINT64_MAX;   // a run still going then is stopped with status 3
    std::FILE* output = stdout;          // the program's standard output
    std::FILE* errors = stderr;          // the runner's messages
};

inline constexpr int StatusStopped = 3;

class HeadlessHost : public pc::Host {
  public:
    explicit HeadlessHost(HostSettings settings);

    void yield(pc::Machine& machine) override;
    uint64_t deadline() const override { return next_clock_; }
    bool every_yield() const override { return false; }
    void speaker(const pc::SpeakerEvent& event) override { speaker_.push_back(event); }
    void standard_output(const char* text, size_t length) override;
    void finish(pc::Machine& machine, int status) override;

    // False once a capture or an end file could not be written (each failure is also
    // reported on the error stream).
    bool outputs_written() const { return outputs_written_; }
    bool stopped() const { return stopped_; }

  private:
    void carry_out(pc::Machine& machine, const script::Action& action);
    bool wait_met(pc::Machine& machine);
    void shot(pc::Machine& machine, const std::string& name);
    void write_text(const std::filesystem::path& path, const std::string& text);
    void plan_next();

    HostSettings settings_;
    script::Timeline timeline_;
    uint64_t next_clock_ = 0; // the next action's or look's clock, or the run's end first
    std::optional<script::Action> waiting_; // the wait being watched
    uint64_t look_milliseconds_ = 0;        // when it next looks at the display
    std::string last_look_;                 // what a still wait saw last
    bool changed_ = false;                  // since the still wait began
    uint64_t same_since_ = 0;               // the look that first saw the display as it is now
    std::vector<pc::SpeakerEvent> speaker_;
    bool outputs_written_ = true;
    bool stopped_ = false;
    bool finished_ = false;
};

// One line of speaker.log: whole microseconds of virtual time and the pitch heard.
std::string speaker_line(const pc::SpeakerEvent& event);

} // namespace headless
