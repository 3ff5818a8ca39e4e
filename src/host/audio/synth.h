// The PC speaker as a sound card hears it: a square wave whose edges are placed at their
// exact times as band-limited steps (so the 10-21 kHz squeals do not fold back into the
// audible band), then a small speaker's response, at a comfortable level.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace audio {

inline constexpr int SampleRate = 48000;

class SquareWave {
  public:
    // Half the width of a band-limited step, in samples: also the output delay.
    static constexpr int HalfWidth = 16;

    // From sample time `at` on, the speaker sounds `hertz` (0: silent). Times are in
    // samples since the start, fractional, and never earlier than time(). Tones at or
    // above half the sample rate would be a blur of steps no speaker reproduces; they
    // sound as silence.
    void set_tone(double at, double hertz);
    // The next `count` samples, between -1 and 1, HalfWidth samples behind time().
    void render(float* out, size_t count);
    // Samples rendered so far.
    uint64_t time() const { return time_; }

  private:
    struct Change {
        double at;
        double hertz;
    };
    void apply(const Change& change);
    void step(double at, float level);

    static constexpr size_t Ring = 64; // more than the two half widths, a power of two
    std::deque<Change> pending_;
    uint64_t time_ = 0;
    double hertz_ = 0;
    double half_period_ = 0;
    double next_edge_ = 0;
    float level_ = 0;
    std::array<float, Ring> naive_{};
    std::array<float, Ring> residual_{};
};

// Second-order sections: a high-pass near 120 Hz (the cone moves no air below it) and a
// low-pass near 5 kHz (it cannot follow faster), then the playback level.
class SpeakerFilter {
  public:
    SpeakerFilter();
    void process(float* samples, size_t count);

  private:
    struct Biquad {
        double b0, b1, b2, a1, a2;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double run(double x);
    };
    Biquad high_;
    Biquad low_;
};

// The speaker's peak level on the 16-bit scale: a quarter of full scale.
inline constexpr float PlaybackLevel = 0.25f;

} // namespace audio
