// Dynamic rate control: the ratio at which a SpeakerStream is pulled, steered by how full
// the sound device's queue is against its target. A sound card's crystal is off from the
// wall clock by well under a tenth of a per cent; the ratio, never more than half a per cent
// from 1, takes that up. A device that keeps time by sleeping (SDL's dummy and disk drivers
// run 2 % slow, and up to 15 % for moments on a busy machine) needs more than a resampling
// nobody hears may give: the rest is asked of the host's pacing, as a speed of virtual time
// against the wall clock.
//
// The queue is what the device still has to play: samples queued by the host (a pushing
// host) or virtual time pushed but not yet pulled (a host whose device pulls). The
// controller smooths it over 50 ms, then acts on its error at once and, so that a steady
// difference of clocks leaves no error behind, on the error's sum over time; the two are
// matched so that an error dies away within a second without overshoot. The ratio follows
// that correction slowly, so the pitch glides; the pacing takes the quick part, which
// changes how fast the program's time runs and nothing a player hears.
#pragma once

namespace audio {

class RateControl {
  public:
    static constexpr double MaxRatioChange = 0.005;
    static constexpr double MaxSpeedChange = 0.10;

    explicit RateControl(double target_samples);

    // The device holds `queued` samples, `seconds` of wall time after the last look.
    void update(double queued, double seconds);
    // The queue is set to `queued` at once (silence filled it after a stall); the steering
    // learned so far stays.
    void reset(double queued);

    // Nominal samples of the stream per sample pulled: 1 +- 0.5 %, above 1 while the queue
    // is too full.
    double ratio() const { return ratio_; }
    // How fast virtual time should run against the wall clock: near 1 while the ratio
    // keeps the queue, at most 10 % off when it cannot.
    double speed() const { return speed_; }
    // The smoothed queue, in samples.
    double level() const { return level_; }
    double target() const { return target_; }

  private:
    double target_;
    double level_;
    double drift_ = 0;  // the steady part of the correction: the clocks' difference
    double steady_ = 0; // the correction followed slowly: what the ratio takes of it
    double ratio_ = 1;
    double speed_ = 1;
};

} // namespace audio
