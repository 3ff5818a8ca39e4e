#include "host/audio/rate.h"

#include <algorithm>
#include <cmath>

#include "host/audio/synth.h"

namespace audio {

namespace {

// The queue level is smoothed with this time constant, in seconds: long beside the
// device's 5 ms bites out of it, short beside the loop's own fifth of a second.
constexpr double Smoothing = 0.05;
// Per second of error: the correction at once, and its growth per second. Critically
// damped at five per second (the first squared is four times the second).
constexpr double Proportional = 10.0;
constexpr double Integral = 25.0;
// The ratio follows the correction over this time constant, in seconds, so that it moves
// by a few hundredths of a per cent at most from one look to the next.
constexpr double RatioSmoothing = 1.0;
constexpr double MaxCorrection = RateControl::MaxRatioChange + RateControl::MaxSpeedChange;

double follow(double value, double target, double seconds, double time_constant) {
    return value + (1 - std::exp(-seconds / time_constant)) * (target - value);
}

} // namespace

RateControl::RateControl(double target_samples) : target_(target_samples), level_(target_samples) {}

void RateControl::reset(double queued) {
    level_ = queued;
}

void RateControl::update(double queued, double seconds) {
    if (seconds <= 0) return;
    level_ = follow(level_, queued, seconds, Smoothing);
    double error = (level_ - target_) / SampleRate;
    drift_ = std::clamp(drift_ + Integral * error * std::min(seconds, 0.1), -MaxCorrection,
                        MaxCorrection);
    double correction = std::clamp(drift_ + Proportional * error, -MaxCorrection, MaxCorrection);
    steady_ = follow(steady_, correction, seconds, RatioSmoothing);
    ratio_ = 1 + std::clamp(steady_, -MaxRatioChange, MaxRatioChange);
    // The device plays what is made at speed / ratio of the nominal rate; it wants 1 / (1 +
    // correction) of it.
    speed_ = std::clamp(ratio_ / (1 + correction), 1 - MaxSpeedChange, 1 + MaxSpeedChange);
}

} // namespace audio
