#include "host/sdl/host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "host/realtime/end_screen.h"
#include "host/realtime/settings.h"
#include "host/realtime/terminal.h"
#include "host/sdl/complaint.h"
#include "pc/clocks.h"
#include "pc/platform.h"

namespace sdlhost {

namespace {

// The window compares virtual and wall time once a frame and sleeps once per look, till the
// machine's clock is due: keys that come meanwhile get the same virtual time whenever they
// are read.
constexpr realtime::Timing WindowTiming{60, {}, Sound::QueueMilliseconds};

// SDL falls back to drivers that show nothing when no display answers; a game run there
// would play unseen and never end. They count only when the person asked for them.
bool shows_nothing(const char* driver) {
    std::string name = driver ? driver : "";
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return (name == "offscreen" || name == "dummy") && !(chosen && *chosen);
}

// A volume key's step, in percent, and how long the title shows the new volume.
constexpr int VolumeStep = 10;
constexpr auto ShownFor = std::chrono::seconds(2);

// The speaker's loudness for a volume: the square of its share, so that each step sounds
// about as large as the one before, down to silence at 0.
double loudness(int percent) {
    return double(percent) * double(percent) / 10000.0;
}

// Shift, Ctrl, Alt and the Windows keys, which alone do not leave the last screen.
bool is_modifier(SDL_Scancode key) {
    return key >= SDL_SCANCODE_LCTRL && key <= SDL_SCANCODE_RGUI;
}

} // namespace

SdlHost::SdlHost() : loop_(*this, &sound_, WindowTiming) {}

void SdlHost::record_to(script::Recorder* recorder) {
    recorder_ = recorder;
    loop_.listen(recorder);
}

bool SdlHost::open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        complain(std::string("no display: ") + SDL_GetError());
        return false;
    }
    if (shows_nothing(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        complain("no display");
        return false;
    }
    if (!window_.open(title("").c_str(), 960, 720)) {
        SDL_Quit();
        return false;
    }
    sound_.open();
    gamepads_.open();
    open_ = true;
    return true;
}

// The game's name, then what the window asks for now, then the run's note.
std::string SdlHost::title(const std::string& asking) const {
    std::string text = "ZuMbRaK v2.0";
    for (const std::string* part : {&asking, &note_})
        if (!part->empty()) text += " - " + *part;
    return text;
}

void SdlHost::set_volume(int percent, std::string settings) {
    volume_ = percent;
    settings_ = std::move(settings);
    loop_.set_volume(loudness(volume_));
}

// The new volume is heard at once, shown in the title for a while and kept for the next run.
void SdlHost::change_volume(int step) {
    volume_ = std::clamp(volume_ + step, 0, 100);
    loop_.set_volume(loudness(volume_));
    shown_ = "volume " + std::to_string(volume_) + "%";
    shown_until_ = realtime::WallClock::now() + ShownFor;
    window_.set_title(title(shown_).c_str());
    std::string error;
    if (settings_.empty() || realtime::write_volume(settings_, volume_, error) || settings_failed_)
        return;
    std::fprintf(stderr, "zumbrak: the volume is not kept for the next run: %s\n", error.c_str());
    settings_failed_ = true;
}

// A window minimised or without the focus is put aside: the machine stands still, from
// the loop's next look, till the player is back. Keys held go up with the focus in any case.
void SdlHost::window_event(const SDL_WindowEvent& event, uint64_t clock) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        keys_->focus_lost(clock);
        unfocused_ = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        window_.invalidate();
        loop_.present_soon();
        break;
    default: break;
    }
    loop_.set_frozen(!keep_running_ && (minimised_ || unfocused_));
}

void SdlHost::close() {
    if (!open_) return;
    gamepads_.close();
    sound_.close();
    window_.close();
    SDL_Quit();
    open_ = false;
}

void SdlHost::sleep(realtime::WallClock::duration duration) {
    std::this_thread::sleep_for(duration);
}

void SdlHost::pump(pc::Machine& machine) {
    if (!keys_) keys_.emplace(loop_.keys());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (Gamepads::is_controller_event(event)) {
            gamepads_.event(event, *keys_, machine.clock());
            continue;
        }
        switch (event.type) {
        case SDL_QUIT: closing_ = true; machine.power_off(0);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            HostKey action = keys_->key(event.key.keysym.scancode, event.type == SDL_KEYDOWN,
                                        event.key.repeat != 0, machine.clock());
            if (action == HostKey::ToggleFullscreen) window_.toggle_fullscreen();
            if (action == HostKey::Screenshot) window_.screenshot();
            if (action == HostKey::VolumeDown) change_volume(-VolumeStep);
            if (action == HostKey::VolumeUp) change_volume(VolumeStep);
            break;
        }
        case SDL_WINDOWEVENT: window_event(event.window, machine.clock()); break;
        default: break;
        }
    }
    if (!shown_.empty() && realtime::WallClock::now() >= shown_until_) {
        shown_.clear();
        window_.set_title(title("").c_str());
    }
}

void SdlHost::speaker(const pc::SpeakerEvent& event) {
    loop_.tone(event);
}

void SdlHost::standard_output(const char* text, size_t length) {
    pc::Host::standard_output(text, length);
    output_.append(text, length);
}

void SdlHost::finish(pc::Machine& machine, int status) {
    if (recorder_) recorder_->end(machine.clock(), status, closing_);
    if (!closing_) {
        // The last frame is drawn whole from the display as the program left it.
        window_.invalidate();
        window_.frame(machine.display());
        loop_.play_out(machine.clock());
        sound_.drain([this] {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) closing_ = true;
            }
            return !closing_;
        });
    }
    if (pc::platform::colour_terminal()) {
        std::string screen = realtime::ansi_screen(machine.display());
        std::fwrite(screen.data(), 1, screen.size(), stdout);
        std::fflush(stdout);
    }
    if (!closing_ && machine.display().mode != 0x13) linger(machine.display());
}

// Shows the screen the run ended on, its blink going on, until a key goes down (a gamepad
// button counts as one) or the window is closed. Alt+Enter and PrintScreen still belong to
// the window, and a key that was already down when the run ended does not count.
void SdlHost::linger(const pc::Display& last) {
    realtime::EndScreen screen(last, output_);
    window_.set_title(title("press a key or close the window to leave").c_str());
    window_.invalidate();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
    realtime::WallClock::time_point start = realtime::WallClock::now();
    for (;;) {
        auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
            realtime::WallClock::now() - start);
        uint64_t clocks = uint64_t(elapsed.count()) * pc::ClocksPerSecond / 1000000;
        window_.frame(screen.at(last.clock + clocks));
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, 100)) continue;
        if (event.type == SDL_QUIT || event.type == SDL_CONTROLLERBUTTONDOWN) return;
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            window_.invalidate();
        }
        if (event.type != SDL_KEYDOWN || event.key.repeat) continue;
        SDL_Scancode key = event.key.keysym.scancode;
        if (key == SDL_SCANCODE_RETURN && (SDL_GetModState() & KMOD_ALT)) {
            window_.toggle_fullscreen();
        } else if (key == SDL_SCANCODE_PRINTSCREEN) {
            window_.screenshot();
        } else if (!is_modifier(key)) {
            return;
        }
    }
}

} // namespace sdlhost
