// The headless host's actions and its files: NAME.png, NAME.txt, final.txt, speaker.log.
#include "host/headless/host.h"

#include <cinttypes>

#include "host/render/files.h"
#include "host/render/render.h"

namespace headless {

namespace {

bool text_mode(const pc::Display& display) {
    return display.mode != pc::ModeGraphics320x200;
}

} // namespace

std::string speaker_line(const pc::SpeakerEvent& event) {
    uint64_t microseconds = event.clock * 1000000 / pc::cost::ClocksPerSecond;
    char line[64];
    std::snprintf(line, sizeof line, "%" PRIu64 " %.1f\n", microseconds, event.hertz);
    return line;
}

HeadlessHost::HeadlessHost(HostSettings settings) : settings_(std::move(settings)) {
    plan_next();
}

void HeadlessHost::plan_next() {
    next_clock_ = settings_.until_clock;
    if (next_ < settings_.actions.size()) {
        uint64_t next = script::clock_of_milliseconds(settings_.actions[next_].milliseconds);
        if (next < next_clock_) next_clock_ = next;
    }
}

// Most yields come before the next action is due: they cost one comparison.
void HeadlessHost::yield(pc::Machine& machine) {
    if (machine.clock() < next_clock_) return;
    while (next_ < settings_.actions.size() &&
           script::clock_of_milliseconds(settings_.actions[next_].milliseconds) <=
               machine.clock()) {
        const script::Action& action = settings_.actions[next_++];
        switch (action.kind) {
        case script::Action::Press: machine.keyboard.press(action.key); break;
        case script::Action::Release: machine.keyboard.release(action.key); break;
        case script::Action::Shot: shot(machine, action.name); break;
        }
    }
    plan_next();
    if (machine.clock() >= settings_.until_clock) {
        stopped_ = true;
        std::fprintf(settings_.errors,
                     "zumbrak-headless: stopped at %.3f s of virtual time (--until)\n",
                     double(settings_.until_clock) / double(pc::cost::ClocksPerSecond));
        machine.power_off(StatusStopped);
    }
}

void HeadlessHost::standard_output(const char* text, size_t length) {
    std::fwrite(text, 1, length, settings_.output);
    std::fflush(settings_.output);
}

void HeadlessHost::write_text(const std::filesystem::path& path, const std::string& text) {
    if (!render::write_file(path.string(), text, render::Making::Replace)) {
        outputs_written_ = false;
        std::fprintf(settings_.errors, "zumbrak-headless: cannot write %s\n", path.c_str());
    }
}

void HeadlessHost::shot(pc::Machine& machine, const std::string& name) {
    pc::Display display = machine.display();
    std::filesystem::path png = settings_.out_dir / (name + ".png");
    if (!render::write_png(png.string(), render::render_display(display))) {
        outputs_written_ = false;
        std::fprintf(settings_.errors, "zumbrak-headless: cannot write %s\n", png.c_str());
    }
    if (text_mode(display))
        write_text(settings_.out_dir / (name + ".txt"), render::text_lines(display));
}

void HeadlessHost::finish(pc::Machine& machine, int status) {
    if (finished_) return;
    finished_ = true;
    pc::Display display = machine.display();
    std::filesystem::path final_text = settings_.out_dir / "final.txt";
    if (text_mode(display)) {
        write_text(final_text, render::text_lines(display));
    } else {
        // A run that ends in graphics leaves no text screen; an older one must not pass for it.
        std::error_code ignored;
        std::filesystem::remove(final_text, ignored);
    }
    std::string log;
    for (const pc::SpeakerEvent& event : speaker_) log += speaker_line(event);
    write_text(settings_.out_dir / "speaker.log", log);
}

} // namespace headless
