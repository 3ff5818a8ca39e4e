#include "host/sdl/host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "host/sdl/end_screen.h"
#include "host/sdl/terminal.h"
#include "pc/costs.h"
#include "pc/platform.h"

namespace sdlhost {

namespace {

using namespace std::chrono_literals;

// Virtual and wall time are compared once a frame (in PIT clocks, a 60th of a second);
// between two looks the program runs freely. A busy-wait yields far more often than this,
// so most yields cost one comparison. Every look wakes the process: fewer looks, less
// load, and the sound queue holds enough to bridge them.
constexpr uint64_t SyncClocks = pc::cost::ClocksPerSecond / 60;
// The display's frame rate.
constexpr auto FramePeriod = std::chrono::nanoseconds(1000000000 / 60);
// A machine that ran ahead sleeps once, till its clock is due: keys that come meanwhile
// get the same virtual time whenever they are read. Sleeps longer than this (the pace
// just changed) are cut into pieces to keep the window answering.
constexpr auto SleepPiece = 50ms;

// SDL falls back to drivers that show nothing when no display answers; a game run there
// would play unseen and never end. They count only when the person asked for them.
bool shows_nothing(const char* driver) {
    std::string name = driver ? driver : "";
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return (name == "offscreen" || name == "dummy") && !(chosen && *chosen);
}

// Shift, Ctrl, Alt and the Windows keys, which alone do not leave the last screen.
bool is_modifier(SDL_Scancode key) {
    return key >= SDL_SCANCODE_LCTRL && key <= SDL_SCANCODE_RGUI;
}

} // namespace

bool SdlHost::open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "zumbrak: no display: %s\n", SDL_GetError());
        return false;
    }
    if (shows_nothing(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        std::fprintf(stderr, "zumbrak: no display\n");
        return false;
    }
    if (!window_.open("ZuMbRaK v2.0", 960, 720)) {
        SDL_Quit();
        return false;
    }
    sound_.open();
    gamepads_.open();
    open_ = true;
    return true;
}

void SdlHost::close() {
    if (!open_) return;
    gamepads_.close();
    sound_.close();
    window_.close();
    SDL_Quit();
    open_ = false;
}

void SdlHost::yield(pc::Machine& machine) {
    deliver(machine);
    if (machine.clock() < next_sync_) return;
    sync(machine);
    deliver(machine);
}

uint64_t SdlHost::deadline() const {
    return delivery_ ? std::min(next_sync_, delivery_->due()) : next_sync_;
}

// Keys are handed over at the first yield at or after their millisecond, as the headless
// runner hands over a script's.
void SdlHost::deliver(pc::Machine& machine) {
    if (delivery_ && delivery_->due() <= machine.clock()) delivery_->deliver(machine.clock());
}

void SdlHost::sync(pc::Machine& machine) {
    uint64_t clock = machine.clock();
    next_sync_ = clock + SyncClocks;
    if (!started_) {
        started_ = true;
        delivery_.emplace(machine.keyboard);
        delivery_->record_to(recorder_);
        if (replay_) delivery_->replay(std::move(*replay_));
        keys_.emplace(*delivery_);
        next_frame_ = WallClock::now();
        pacer_.start(clock, next_frame_);
        sound_.start(clock);
        last_settle_ = next_frame_;
    }
    // What sounded up to now is queued before the sleep, so the device never waits.
    sound_.update(clock);
    WallClock::time_point now = WallClock::now();
    WallClock::time_point due = pacer_.due(clock, now);
    // While the machine catches up a small debt, the sound queue runs long for a moment;
    // it is judged only when the two clocks are level.
    bool level = now <= due;
    while (now < due) {
        std::this_thread::sleep_until(due - now > SleepPiece ? now + SleepPiece : due);
        now = WallClock::now();
        if (now < due) pump(machine);
    }
    if (level) {
        sound_.settle(std::chrono::duration<double>(now - last_settle_).count());
        pacer_.set_speed(clock, sound_.speed());
        last_settle_ = now;
    }
    keys_->release_due(clock);
    pump(machine);
    if (now >= next_frame_) {
        window_.frame(machine.display());
        next_frame_ += FramePeriod;
        if (next_frame_ < now) next_frame_ = now + FramePeriod;
    }
    uint64_t frame_clock = pacer_.clock_at(next_frame_);
    if (frame_clock > clock && frame_clock < next_sync_) next_sync_ = frame_clock;
}

void SdlHost::pump(pc::Machine& machine) {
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
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                keys_->focus_lost(machine.clock());
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                window_.invalidate();
                next_frame_ = WallClock::now();
            }
            break;
        default: break;
        }
    }
}

void SdlHost::speaker(const pc::SpeakerEvent& event) {
    sound_.tone(event);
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
        sound_.play_out(machine.clock(), [this] {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) closing_ = true;
            }
            return !closing_;
        });
    }
    if (pc::platform::colour_terminal()) {
        std::string screen = ansi_screen(machine.display());
        std::fwrite(screen.data(), 1, screen.size(), stdout);
        std::fflush(stdout);
    }
    if (!closing_ && machine.display().mode != 0x13) linger(machine.display());
}

// Shows the screen the run ended on, its blink going on, until a key goes down (a gamepad
// button counts as one) or the window is closed. Alt+Enter and PrintScreen still belong to
// the window, and a key that was already down when the run ended does not count.
void SdlHost::linger(const pc::Display& last) {
    EndScreen screen(last, output_);
    window_.set_title("ZuMbRaK v2.0 - press a key or close the window to leave");
    window_.invalidate();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
    WallClock::time_point start = WallClock::now();
    for (;;) {
        auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(WallClock::now() - start);
        uint64_t clocks = uint64_t(elapsed.count()) * pc::cost::ClocksPerSecond / 1000000;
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
