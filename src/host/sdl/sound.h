// The speaker through the sound card: SDL's audio device, fed from its queue. What is sent
// to it and when is the shared sound queue's business (host/audio/queue.h); the device only
// plays what is queued, and logs each look at the queue when asked.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "host/audio/queue.h"

namespace sdlhost {

class Sound : public audio::SoundDevice {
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
    ~Sound() override { close(); }
    bool active() const { return device_ != 0; }

    double queued_samples() override;
    void send(const float* samples, size_t count) override;
    void steered(const audio::Steering& steering) override;
    std::optional<size_t> clear() override;
    // Waits till what is queued has played, then stops. `keep_going` is asked while
    // waiting; when it says no, the rest is cut off.
    void drain(const std::function<bool()>& keep_going);

  private:
    SDL_AudioDeviceID device_ = 0;
    std::vector<int16_t> out_;
    std::FILE* log_ = nullptr;
};

} // namespace sdlhost
