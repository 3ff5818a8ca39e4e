// The speaker through the sound card. Everything happens on the program's thread: tone
// changes are stamped in PIT clocks, rendered up to the present virtual time and queued
// to the device, which only plays what is queued. The rate control keeps the queue at
// its target by resampling the stream, and asks the pacing of virtual time for the rest.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "host/audio/rate.h"
#include "host/audio/stream.h"
#include "pc/pit.h"

namespace sdlhost {

class Sound {
  public:
    // What stays queued ahead of the device when virtual and wall time are level, and
    // the device's own buffer: some 30 ms from a tone change to the loudspeaker. The
    // device wakes the process for each buffer it takes: a hundred times a second.
    static constexpr double QueueMilliseconds = 18;
    static constexpr int DeviceSamples = 480; // 10 ms, a whole number as drivers count it

    // False when there is no sound device: the game then runs silently. With
    // ZUMBRAK_SOUND_LOG naming a file, every look at the queue is written there.
    bool open();
    void close();
    ~Sound() { close(); }
    bool active() const { return device_ != 0; }

    // The stream starts at this clock.
    void start(uint64_t clock);
    void tone(const pc::SpeakerEvent& event);
    // Renders everything up to this clock into the queue.
    void update(uint64_t clock);
    // With virtual and wall time level, `seconds` after the last time: looks at what is
    // queued and steers the rate by it. After a stall that let the device run dry, silence
    // fills the queue up again.
    void settle(double seconds);
    // How fast virtual time should run against the wall clock for the device.
    double speed() const { return control_.speed(); }
    // Plays out what has sounded up to this clock, then stops. `keep_going` is asked
    // while waiting; when it says no, the rest is cut off.
    void play_out(uint64_t clock, const std::function<bool()>& keep_going);
    // The average of what was queued when virtual and wall time were level, in ms.
    double mean_queue_milliseconds() const;

  private:
    void queue(size_t samples);
    void queue_silence(size_t samples);
    size_t queued_samples() const;

    SDL_AudioDeviceID device_ = 0;
    audio::SpeakerStream stream_;
    audio::RateControl control_{QueueMilliseconds * audio::SampleRate / 1000};
    std::vector<float> mix_;
    std::vector<int16_t> out_;
    uint64_t last_clock_ = 0;
    double level_sum_ = 0;
    uint64_t level_count_ = 0;
    std::FILE* log_ = nullptr;
    double log_seconds_ = 0;
};

} // namespace sdlhost
