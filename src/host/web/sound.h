// The speaker through the page's audio worklet. Everything happens on the program's
// thread: tone changes are stamped in PIT clocks, rendered up to the present virtual time
// by the synthesiser every host shares and sent to the worklet, which plays each sample
// once, in order. The rate control keeps what the worklet has queued at its target by
// resampling the stream, and asks the pacing of virtual time for the rest.
#pragma once

#include <cstdint>
#include <vector>

#include "host/audio/rate.h"
#include "host/audio/stream.h"
#include "pc/pit.h"

namespace webhost {

class Sound {
  public:
    // What stays queued ahead of the worklet: the page's timers are coarser than a sound
    // card's callbacks.
    static constexpr double QueueMilliseconds = 40;

    void tone(const pc::SpeakerEvent& event);
    // Renders everything up to this clock and sends it to the worklet. The stream starts
    // here once the page's sound runs (after the first click or key); until then, and
    // for a page without sound, nothing is rendered.
    void update(uint64_t clock);
    // With virtual and wall time level, `seconds` after the last time: looks at what is
    // queued and steers the rate by it. After a stall that let the worklet run dry,
    // silence fills the queue up again.
    void settle(double seconds);
    // How fast virtual time should run against the wall clock for the worklet.
    double speed() const { return running_ ? control_.speed() : 1; }
    // What has sounded up to this clock goes out, then the filters' ring.
    void play_out(uint64_t clock);

  private:
    void send(size_t samples, bool silence);

    bool running_ = false;
    pc::SpeakerEvent last_{0, 0}; // what sounds now, for a stream that starts late
    audio::SpeakerStream stream_;
    audio::RateControl control_{QueueMilliseconds * audio::SampleRate / 1000};
    std::vector<float> samples_;
};

} // namespace webhost
