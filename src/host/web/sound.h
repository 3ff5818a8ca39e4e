// The speaker through the page's audio worklet, which plays each sample it is sent once, in
// order. What is sent and when is the shared sound queue's business (host/audio/queue.h).
#pragma once

#include "host/audio/queue.h"

namespace webhost {

class Sound : public audio::SoundDevice {
  public:
    // What stays queued ahead of the worklet: the page's timers are coarser than a sound
    // card's callbacks.
    static constexpr double QueueMilliseconds = 40;

    // Below 0 until the page's sound runs (after the first click or key), and for a page
    // without sound.
    double queued_samples() override;
    void send(const float* samples, size_t count) override;
    // Tells the page the ratio and the queue, for its figures.
    void steered(const audio::Steering& steering) override;
};

} // namespace webhost
