// The SDL host: one window, the speaker on the sound card, the keys, and virtual time
// held to the wall clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/pacing/pacer.h"
#include "host/sdl/delivery.h"
#include "host/sdl/gamepad.h"
#include "host/sdl/keys.h"
#include "host/sdl/record.h"
#include "host/sdl/sound.h"
#include "host/sdl/window.h"
#include "pc/machine.h"

namespace sdlhost {

class SdlHost : public pc::Host {
  public:
    using WallClock = pacing::Pacer::WallClock;

    // The window opens at 960x720. False, with the reason on standard error, when there
    // is no display; no sound device only means silence.
    bool open();
    // Before open: a few words the window's title shows besides the game's name for the
    // whole run, such as that nothing will be saved.
    void note(std::string text) { note_ = std::move(text); }
    void close();
    ~SdlHost() override { close(); }

    // Before the program starts: every key the PC gets is told to the recorder; these keys
    // are played instead of the player's.
    void record_to(Recorder* recorder) { recorder_ = recorder; }
    void replay(std::vector<KeyDelivery::Key> keys) { replay_ = std::move(keys); }

    void yield(pc::Machine& machine) override;
    uint64_t deadline() const override;
    void speaker(const pc::SpeakerEvent& event) override;
    void standard_output(const char* text, size_t length) override;
    // A run that ends on a text screen leaves it in the window until a key or closing the
    // window; one that ends in graphics mode, or by closing the window, closes at once.
    void finish(pc::Machine& machine, int status) override;

    const Sound& sound() const { return sound_; }

  private:
    void deliver(pc::Machine& machine);
    void sync(pc::Machine& machine);
    void pump(pc::Machine& machine);
    void linger(const pc::Display& last);
    std::string title(const std::string& asking) const;

    Window window_;
    Sound sound_;
    Gamepads gamepads_;
    std::optional<KeyDelivery> delivery_;
    std::optional<KeyRouter> keys_;
    Recorder* recorder_ = nullptr;
    std::optional<std::vector<KeyDelivery::Key>> replay_;
    bool open_ = false;
    bool started_ = false;
    bool closing_ = false; // the window was closed: no playing out, no last frame
    uint64_t next_sync_ = 0;
    pacing::Pacer pacer_;
    WallClock::time_point next_frame_;
    WallClock::time_point last_settle_;
    std::string output_; // the program's standard output, for the screen it ends on
    std::string note_;
};

} // namespace sdlhost
