// The speaker through the sound card. Everything happens on the program's thread: tone
// changes are stamped in PIT clocks, rendered up to the present virtual time and queued
// to the device, which only plays what is queued.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "host/sdl/synth.h"
#include "pc/pit.h"

namespace sdlhost {

class Sound {
  public:
    // What stays queued ahead of the device, and the device's own buffer: about 30 ms
    // from a tone change in virtual time to the loudspeaker.
    static constexpr double QueueMilliseconds = 24;
    static constexpr int DeviceSamples = 240; // 5 ms, a whole number as drivers count it

    // False when there is no sound device: the game then runs silently.
    bool open();
    void close();
    ~Sound() { close(); }
    bool active() const { return device_ != 0; }

    void tone(const pc::SpeakerEvent& event);
    // Renders everything up to this clock into the queue.
    void update(uint64_t clock);
    // With virtual and wall time level: looks at what is queued, sets it right after a
    // stall, and otherwise trims the rate at which virtual time becomes samples, so the
    // queue stays where it should in spite of the sound card's own crystal.
    void settle();
    // Plays out what has sounded up to this clock, then stops. `keep_going` is asked
    // while waiting; when it says no, the rest is cut off.
    void play_out(uint64_t clock, const std::function<bool()>& keep_going);
    // The average of what was queued when virtual and wall time were level, in ms.
    double mean_queue_milliseconds() const;

  private:
    double sample_at(uint64_t clock) const;
    void rebase(uint64_t clock, double samples_per_clock);
    void render(size_t samples);
    void queue_silence(size_t samples);
    size_t queued_samples() const;

    SDL_AudioDeviceID device_ = 0;
    SquareWave wave_;
    SpeakerFilter filter_;
    std::vector<float> mix_;
    std::vector<int16_t> out_;
    uint64_t clock_base_ = 0;
    double sample_base_ = 0;
    double samples_per_clock_ = 0;
    double level_ = 0;       // smoothed queue level, samples
    double drift_ = 0;       // the trim that the device's clock needs
    double last_settle_ = 0; // virtual seconds
    uint64_t last_clock_ = 0;
    double level_sum_ = 0;
    uint64_t level_count_ = 0;
};

} // namespace sdlhost
