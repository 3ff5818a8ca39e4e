// The real-time loop: the program runs freely between two looks at the clocks; at each look
// the loop sends the sound made so far, sleeps while the machine is ahead of the wall
// clock, steers the sound queue, takes the host's events, lets up the keys whose hold is
// over and presents a frame when one is due. Keys reach the PC through the loop's key path
// on whole virtual milliseconds. A host is its hooks alone.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/audio/queue.h"
#include "host/keys/delivery.h"
#include "host/keys/hold.h"
#include "host/realtime/pacer.h"
#include "pc/machine.h"

namespace realtime {

using WallClock = Pacer::WallClock;

// What a host does on its platform.
class Platform {
  public:
    virtual ~Platform() = default;
    // Gives the thread away for this long; the platform may draw, play and take its
    // events meanwhile.
    virtual void sleep(WallClock::duration duration) = 0;
    // Takes the platform's events; keys go to the loop's keys().
    virtual void pump(pc::Machine& machine) = 0;
    virtual void present(const pc::Display& display) = 0;
    virtual WallClock::time_point now() { return WallClock::now(); }
};

struct Timing {
    // How often virtual and wall time are compared, besides each frame. Every look wakes
    // the process: fewer looks, less load; the sound queue holds enough to bridge them.
    int looks_per_second = 60;
    // A machine ahead by less than this goes on without sleeping.
    WallClock::duration shortest_sleep{};
    // What stays queued ahead of the sound device when the clocks are level.
    double queue_milliseconds = 18;
};

class Loop {
  public:
    // The display's frame rate.
    static constexpr auto FramePeriod = std::chrono::nanoseconds(1000000000 / 60);

    // No sound device means silence.
    Loop(Platform& platform, audio::SoundDevice* sound, const Timing& timing);

    // Before the program starts: every key the PC gets is told to the listener; these keys
    // are played instead of the host's.
    void listen(keys::KeyListener* listener) { listener_ = listener; }
    void replay(keys::KeySource* keys) { replay_ = keys; }

    // A host's yield and deadline.
    void yield(pc::Machine& machine);
    uint64_t deadline() const;
    void tone(const pc::SpeakerEvent& event) { sound_.tone(event); }

    // Where the host's keys go, once the program runs: held for their minimum, then handed
    // over on whole milliseconds.
    keys::KeyHold& keys() { return *hold_; }
    // The window was uncovered or resized: a frame is presented at the next look.
    void present_soon() { next_frame_ = platform_.now(); }
    // The program ended at this clock: what it sounded goes out.
    void play_out(uint64_t clock) { sound_.play_out(clock); }

    // The player put the host aside (a window minimised, a page hidden): from the next look
    // on the machine stands still inside it, its keys up and its sound faded out, while the
    // host's events are still taken and its frames shown; no virtual time passes, so the
    // game, a record and a replay go on from the very clock where it stopped.
    void set_frozen(bool frozen) { frozen_ = frozen; }
    bool frozen() const { return frozen_; }
    // The speaker's loudness, 0 to 1.
    void set_volume(double volume) { sound_.set_volume(volume); }
    double volume() const { return sound_.volume(); }

  private:
    void start(pc::Machine& machine);
    void look(pc::Machine& machine);
    void deliver(uint64_t clock);
    void stand_still(pc::Machine& machine);

    Platform& platform_;
    audio::SoundQueue sound_;
    uint64_t look_clocks_;
    WallClock::duration shortest_sleep_;
    keys::KeyListener* listener_ = nullptr;
    keys::KeySource* replay_ = nullptr;
    std::optional<keys::KeyDelivery> delivery_;
    std::optional<keys::KeyHold> hold_;
    bool started_ = false;
    bool frozen_ = false;
    uint64_t next_look_ = 0;
    Pacer pacer_;
    WallClock::time_point next_frame_;
    WallClock::time_point last_settle_;
};

} // namespace realtime
