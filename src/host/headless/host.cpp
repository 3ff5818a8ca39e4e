// The headless host's actions and its files: NAME.png, NAME.txt, final.txt, speaker.log.
#include "host/headless/host.h"

#include <algorithm>
#include <cinttypes>

#include "host/render/files.h"
#include "host/render/render.h"
#include "pc/clocks.h"

namespace headless {

namespace {

bool text_mode(const pc::Display& display) {
    return display.mode != pc::ModeGraphics320x200;
}

// What a still wait compares: the mode and, in graphics, the plane and the colours; in
// text, the cells and the cursor.
std::string look(const pc::Display& display) {
    // The mode byte comes first, so the result is never empty; wait_met relies on that to tell "no
    // look yet" from a look.
    std::string bytes(1, char(display.mode));
    if (!text_mode(display)) {
        bytes.append(reinterpret_cast<const char*>(display.plane), 320 * 200);
        bytes.append(reinterpret_cast<const char*>(display.dac), 256 * 3);
    } else {
        bytes.append(reinterpret_cast<const char*>(display.cells),
                     size_t(display.columns) * size_t(display.rows) * 2);
        bytes += char(display.cursor_column);
        bytes += char(display.cursor_row);
        bytes += char(display.cursor_visible);
    }
    return bytes;
}

// A wait as its script line gives it, for the messages.
std::string wait_line(const script::Action& wait) {
    if (wait.kind == script::Action::WaitText)
        return "wait text \"" + script::shown(wait.name) + "\"";
    return "wait still " + std::to_string(wait.still_for);
}

} // namespace

std::string speaker_line(const pc::SpeakerEvent& event) {
    // Whole seconds and the rest apart, so that no product leaves 64 bits.
    constexpr uint64_t PerSecond = pc::ClocksPerSecond;
    // Rounds down to the microsecond: a clock two and a half seconds in gives 2000000 from the
    // quotient and 500000 from the remainder.
    uint64_t microseconds =
        event.clock / PerSecond * 1000000 + event.clock % PerSecond * 1000000 / PerSecond;
    char line[64];
    std::snprintf(line, sizeof line, "%" PRIu64 " %.1f\n", microseconds, event.hertz);
    return line;
}

// settings_ is declared before timeline_ and so is filled first; its script is then moved on and
// must not be read from settings_ afterwards.
HeadlessHost::HeadlessHost(HostSettings settings)
    : settings_(std::move(settings)), timeline_(std::move(settings_.script)) {
    timeline_.start_part(0);
    plan_next();
}

// Takes the earliest of the run's end, the next action and the next look. Both deadline() and the
// early return in yield() use the result, so it must be worked out again whenever the timeline or
// the wait has changed.
void HeadlessHost::plan_next() {
    next_clock_ = settings_.until_clock;
    if (auto next = timeline_.next_milliseconds())
        next_clock_ = std::min(next_clock_, script::clock_of_milliseconds(*next));
    if (waiting_)
        next_clock_ = std::min(next_clock_, script::clock_of_milliseconds(look_milliseconds_));
}

void HeadlessHost::carry_out(pc::Machine& machine, const script::Action& action) {
    switch (action.kind) {
    case script::Action::Press: machine.keyboard.press(action.key); break;
    case script::Action::Release: machine.keyboard.release(action.key); break;
    case script::Action::Shot: shot(machine, action.name); break;
    case script::Action::WaitText:
    case script::Action::WaitStill:
        // A wait blocks nothing here: it is only noted, and yield() does the looking. The first
        // look is due at the wait's own time, so it can follow in the same yield.
        waiting_ = action;
        look_milliseconds_ = action.milliseconds;
        last_look_.clear();
        changed_ = false;
        break;
    }
}

// A still wait needs a change first and then quiet. With still_for at 500, a first look at 1000
// and a different display at 1200, it is met by the first look at 1700 or later that still sees
// the display of 1200. A display that never changes never meets it.
bool HeadlessHost::wait_met(pc::Machine& machine) {
    pc::Display display = machine.display();
    if (waiting_->kind == script::Action::WaitText)
        return text_mode(display) &&
               render::text_lines(display).find(waiting_->name) != std::string::npos;
    std::string now = look(display);
    if (last_look_.empty()) {
        last_look_ = std::move(now);
    } else if (now != last_look_) {
        last_look_ = std::move(now);
        changed_ = true;
        // Counted in the times the looks were planned for, not the machine's clock, so a late
        // yield does not shift the measure.
        same_since_ = look_milliseconds_;
    }
    return changed_ && look_milliseconds_ - same_since_ >= waiting_->still_for;
}

// Most yields come before the next action or look is due: they cost one comparison.
void HeadlessHost::yield(pc::Machine& machine) {
    if (machine.clock() < next_clock_) return;
    // One yield may have several things to catch up on. A met wait starts the next part at the
    // time of its look, and actions of that part may be due already, so the loop goes round again.
    // A look that fails moves the next one on, which ends the loop once it lies past the machine's
    // clock.
    for (;;) {
        for (auto next = timeline_.next_milliseconds();
             next && script::clock_of_milliseconds(*next) <= machine.clock();
             next = timeline_.next_milliseconds())
            carry_out(machine, timeline_.take());
        if (!waiting_ || script::clock_of_milliseconds(look_milliseconds_) > machine.clock()) break;
        if (wait_met(machine)) {
            std::fprintf(settings_.errors, "zumbrak-headless: %s met at %.3f s\n",
                         wait_line(*waiting_).c_str(), double(look_milliseconds_) / 1000);
            waiting_.reset();
            timeline_.start_part(look_milliseconds_);
        } else {
            look_milliseconds_ += script::WaitPollMilliseconds;
        }
    }
    plan_next();
    // Tested after the loop, so actions the timeline had due by the limit are carried out before
    // the run is stopped.
    if (machine.clock() >= settings_.until_clock) {
        stopped_ = true;
        std::fprintf(settings_.errors,
                     "zumbrak-headless: stopped at %.3f s of virtual time (--until)\n",
                     double(settings_.until_clock) / double(pc::ClocksPerSecond));
        machine.power_off(StatusStopped);
    }
}

void HeadlessHost::standard_output(const char* text, size_t length) {
    std::fwrite(text, 1, length, settings_.output);
    std::fflush(settings_.output);
}

// A failure is reported and remembered but does not end the run; run_program turns it into the
// exit status.
void HeadlessHost::write_text(const std::filesystem::path& path, const std::string& text) {
    if (!render::write_file(path.string(), text, render::Making::Replace)) {
        outputs_written_ = false;
        std::fprintf(settings_.errors, "zumbrak-headless: cannot write %s\n",
                     path.string().c_str());
    }
}

// The picture is written in every mode, the text only in text modes. A picture that fails does not
// keep the text from being written.
void HeadlessHost::shot(pc::Machine& machine, const std::string& name) {
    pc::Display display = machine.display();
    std::filesystem::path png = settings_.out_dir / (name + ".png");
    if (!render::write_png(png.string(), render::render_display(display))) {
        outputs_written_ = false;
        std::fprintf(settings_.errors, "zumbrak-headless: cannot write %s\n", png.string().c_str());
    }
    if (text_mode(display))
        write_text(settings_.out_dir / (name + ".txt"), render::text_lines(display));
}

void HeadlessHost::finish(pc::Machine& machine, int status) {
    // Only the first call counts, so the messages and the end files are written once.
    if (finished_) return;
    finished_ = true;
    if (waiting_)
        std::fprintf(settings_.errors, "zumbrak-headless: %s never met\n",
                     wait_line(*waiting_).c_str());
    pc::Display display = machine.display();
    std::filesystem::path final_text = settings_.out_dir / "final.txt";
    if (text_mode(display)) {
        write_text(final_text, render::text_lines(display));
    } else {
        // A run that ends in graphics leaves no text screen; an older one must not pass for it.
        std::error_code ignored;
        // The overload with an error code does not throw, and a file that was not there to remove
        // is no failure.
        std::filesystem::remove(final_text, ignored);
    }
    std::string log;
    for (const pc::SpeakerEvent& event : speaker_) log += speaker_line(event);
    write_text(settings_.out_dir / "speaker.log", log);
}

} // namespace headless
