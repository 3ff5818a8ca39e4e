// Keys reach the emulated keyboard on whole virtual milliseconds: a key that comes between
// two is held back to the next one, so that a script of milliseconds, as the runner reads
// it, repeats a session exactly. Every key handed over is told to the listener when there
// is one (a recorder). During a replay the keys come from their source, read as they fall
// due, and the host's own are dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "host/keys/sink.h"
#include "pc/keyboard.h"

namespace keys {

struct TimedKey {
    uint64_t milliseconds; // since the program started
    pc::KeyCode code;
    bool down;
};

// Hears every key as the keyboard gets it.
class KeyListener {
  public:
    virtual ~KeyListener() = default;
    virtual void key(const TimedKey& key) = 0;
};

// The keys of a replay, in time order, one at a time.
class KeySource {
  public:
    virtual ~KeySource() = default;
    // The next key; none when there are no more.
    virtual std::optional<TimedKey> next() = 0;
};

class KeyDelivery : public KeySink {
  public:
    explicit KeyDelivery(pc::Keyboard& keyboard) : keyboard_(keyboard) {}

    void listen(KeyListener* listener) { listener_ = listener; }
    // Plays the source's keys instead of the host's.
    void replay(KeySource* source);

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

    pc::Keyboard& keyboard_;
    KeyListener* listener_ = nullptr;
    KeySource* replay_ = nullptr;
    std::deque<TimedKey> waiting_;  // the host's keys, or the replay's next
    std::vector<pc::KeyCode> held_; // pressed through the delivery and not released
};

} // namespace keys
