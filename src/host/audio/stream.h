// The speaker as a stream of samples for a sound device. Speaker changes stamped in PIT
// clocks go in; 48 kHz samples come out, each `ratio` nominal samples of virtual time
// after the one before. Pulling at a ratio a hair off 1 is how a host keeps its device's
// queue level although the sound card's crystal and the machine's clock disagree: the
// square wave is drawn at the output's own instants, every band-limited edge exactly where
// its virtual time falls, so the stream is resampled without interpolation and without a
// sample ever being dropped or repeated. Pitches and durations follow the ratio, by at
// most the half per cent RateControl allows (under a tenth of a semitone).
//
// A host pushes every change in the order of its clocks and pulls from one thread, or
// hands the changes over to the thread that pulls; the stream itself has no lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "host/audio/synth.h"
#include "pc/clocks.h"

namespace audio {

class SpeakerStream {
  public:
    // Virtual time per nominal sample: 1,193,182 / 48,000 PIT clocks.
    static constexpr double ClocksPerSample = double(pc::ClocksPerSecond) / SampleRate;
    // A pulled sample sounds the virtual time this many samples before it: the half width
    // of a band-limited edge, which must be known whole before the sample is.
    static constexpr int Delay = SquareWave::HalfWidth;
    // After the last change, this many samples let the edges and the speaker ring down.
    static constexpr size_t TailSamples = Delay + SampleRate / 50;

    // Pulling starts at this clock; nothing before it sounds. Called before the first pull.
    void start(uint64_t clock);
    // From `clock` on, the speaker sounds `hertz` (0: silence). Changes come in the order
    // of their clocks; one stamped before what was already pulled sounds from the next
    // sample pulled.
    void push(uint64_t clock, double hertz);
    // The virtual time up to `clock`, in nominal samples, that is not pulled yet: what a
    // queue of virtual time stands ahead of the device. Negative once pulling ran past it.
    double ahead(uint64_t clock) const;
    // The whole samples at `ratio` that fit into the virtual time before `clock`.
    size_t samples_before(uint64_t clock, double ratio) const;
    // The next `count` samples, between -1 and 1, each `ratio` nominal samples of virtual
    // time after the one before (above 1 the virtual time goes by faster than the samples).
    void pull(float* out, size_t count, double ratio);

    // What was pulled: the virtual time in PIT clocks since start(), and the samples.
    double clocks_pulled() const { return pulled_; }
    uint64_t samples_pulled() const { return wave_.time(); }

  private:
    struct Change {
        uint64_t clock;
        double hertz;
    };
    std::deque<Change> pending_;
    SquareWave wave_;
    SpeakerFilter filter_;
    uint64_t start_ = 0;
    double pulled_ = 0; // PIT clocks after start_
    double hertz_ = 0;  // the tone of the latest change handed to the wave
    double ratio_ = 1;  // the ratio of the latest pull
};

} // namespace audio
