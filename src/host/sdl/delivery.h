// Keys reach the emulated keyboard on whole virtual milliseconds: a key that comes between
// two is held back to the next one, so that a script of milliseconds, as the runner reads
// it, repeats a session exactly. Every key handed over is told to the recorder when there
// is one. During a replay the keys come from the script and the window's own are dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "host/script/script.h"
#include "host/sdl/keys.h"
#include "pc/keyboard.h"

namespace sdlhost {

class Recorder;

class KeyDelivery : public KeySink {
  public:
    struct Key {
        uint64_t milliseconds; // since the program started
        pc::KeyCode code;
        bool down;
    };

    explicit KeyDelivery(pc::Keyboard& keyboard) : keyboard_(keyboard) {}

    void record_to(Recorder* recorder) { recorder_ = recorder; }
    // Plays the keys of this script instead of the window's.
    void replay(script::Script script);

    void press(pc::KeyCode code, uint64_t clock) override;
    void release(pc::KeyCode code, uint64_t clock) override;
    void release_all(uint64_t clock) override;

    // The clock at which the next key is handed over; UINT64_MAX when none waits.
    uint64_t due() const;
    // Hands over every key due by this clock.
    void deliver(uint64_t clock);

  private:
    void queue(pc::KeyCode code, bool down, uint64_t clock);
    void read_replay();
    const Key* next_key() const; // the next key to hand over, none when none waits

    pc::Keyboard& keyboard_;
    Recorder* recorder_ = nullptr;
    bool replaying_ = false;
    std::optional<script::Timeline> replay_; // its actions, read as their keys fall due
    std::optional<Key> replay_key_;          // the next key of the replay
    std::deque<Key> waiting_;
    std::vector<pc::KeyCode> held_; // pressed through the delivery and not released
};

// The first whole millisecond at or after a clock.
uint64_t millisecond_at_or_after(uint64_t clock);

} // namespace sdlhost
