// The SDL host: one window, the speaker on the sound card, the keys, and virtual time
// held to the wall clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/realtime/loop.h"
#include "host/script/record.h"
#include "host/sdl/gamepad.h"
#include "host/sdl/scancodes.h"
#include "host/sdl/sound.h"
#include "host/sdl/window.h"
#include "pc/machine.h"

namespace sdlhost {

class SdlHost : public pc::Host, realtime::Platform {
  public:
    SdlHost();

    // The window opens at 960x720. False, with the reason on standard error, when there
    // is no display; no sound device only means silence.
    bool open();
    // Before open: a few words the window's title shows besides the game's name for the
    // whole run, such as that nothing will be saved.
    void note(std::string text) { note_ = std::move(text); }
    // Before the program starts: the machine goes on while the window is minimised or has
    // lost the focus, instead of standing still till the player comes back.
    void keep_running() { keep_running_ = true; }
    // Before the program starts: the volume, 0 to 100, and the settings file its changes
    // are kept in ("" for none).
    void set_volume(int percent, std::string settings);
    void close();
    ~SdlHost() override { close(); }

    // Before the program starts: every key the PC gets is told to the recorder; these keys
    // are played instead of the player's.
    void record_to(script::Recorder* recorder);
    void replay(keys::KeySource* keys) { loop_.replay(keys); }

    void yield(pc::Machine& machine) override { loop_.yield(machine); }
    uint64_t deadline() const override { return loop_.deadline(); }
    void speaker(const pc::SpeakerEvent& event) override;
    void standard_output(const char* text, size_t length) override;
    // A run that ends on a text screen leaves it in the window until a key or closing the
    // window; one that ends in graphics mode, or by closing the window, closes at once.
    void finish(pc::Machine& machine, int status) override;

  private:
    void sleep(realtime::WallClock::duration duration) override;
    void pump(pc::Machine& machine) override;
    void present(const pc::Display& display) override { window_.frame(display); }
    void linger(const pc::Display& last);
    std::string title(const std::string& asking) const;
    void window_event(const SDL_WindowEvent& event, uint64_t clock);
    void change_volume(int step);

    Window window_;
    Sound sound_;
    Gamepads gamepads_;
    realtime::Loop loop_;
    std::optional<KeyRouter> keys_;
    script::Recorder* recorder_ = nullptr;
    bool open_ = false;
    bool closing_ = false; // the window was closed: no playing out, no last frame
    std::string output_;   // the program's standard output, for the screen it ends on
    std::string note_;
    // Put aside: the machine stands still while either holds, unless it keeps running.
    bool keep_running_ = false, minimised_ = false, unfocused_ = false;
    int volume_ = 100;
    std::string settings_;
    bool settings_failed_ = false; // said once
    std::string shown_;            // what the title shows for a while, such as the volume
    realtime::WallClock::time_point shown_until_;
};

} // namespace sdlhost
