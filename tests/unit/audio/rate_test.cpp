// The rate control against simulated sound devices: a device takes 240 samples every 5 ms
// of its own clock, which runs off the wall clock by a little (a sound card) or by a lot
// (a driver that keeps time by sleeping); the host renders what its virtual time made
// 120 times a second. The ratio never leaves its half per cent, the queue comes to its
// target and stays, and what the ratio cannot take up is asked of the pacing.
#include <gtest/gtest.h>

#include <cmath>

#include "host/audio/rate.h"
#include "host/audio/synth.h"

namespace {

using audio::RateControl;

constexpr double Target = 24 * audio::SampleRate / 1000.0; // 24 ms
constexpr double Look = 1.0 / 120;

struct Outcome {
    double min_ratio = 2, max_ratio = 0;
    double largest_ratio_step = 0;
    // Over the last half of the run: the level's largest error in ms, the mean ratio and
    // speed.
    double worst_error_late = 0;
    double late_ratio = 0, late_speed = 0;
};

// `device_rate`: the device's samples per second of wall time, over the nominal rate.
Outcome simulate(double device_rate, double seconds, double start_queue = Target) {
    RateControl control(Target);
    Outcome run;
    double produced = start_queue, made = 0;
    double previous_ratio = 1;
    int looks = int(seconds / Look);
    for (int look = 1; look <= looks; look++) {
        double wall = look * Look;
        // Virtual time went by at the pacing's speed; it became samples at the ratio.
        made += Look * control.speed() * audio::SampleRate / control.ratio();
        produced = start_queue + std::floor(made);
        double consumed = 240 * std::floor(wall * device_rate * audio::SampleRate / 240);
        double queued = std::max(0.0, produced - consumed);
        control.update(queued, Look);
        run.min_ratio = std::min(run.min_ratio, control.ratio());
        run.max_ratio = std::max(run.max_ratio, control.ratio());
        run.largest_ratio_step =
            std::max(run.largest_ratio_step, std::fabs(control.ratio() - previous_ratio));
        previous_ratio = control.ratio();
        if (look > looks / 2) {
            double error = std::fabs(control.level() - Target) * 1000 / audio::SampleRate;
            run.worst_error_late = std::max(run.worst_error_late, error);
            run.late_ratio += control.ratio() / (looks - looks / 2);
            run.late_speed += control.speed() / (looks - looks / 2);
        }
    }
    return run;
}

TEST(RateControl, TheRatioAloneKeepsTheQueueOfADeviceOffByUnderHalfAPerCent) {
    for (double off : {-0.004, -0.001, 0.0, 0.0003, 0.001, 0.004}) {
        Outcome run = simulate(1 + off, 60);
        EXPECT_GE(run.min_ratio, 1 - RateControl::MaxRatioChange) << off;
        EXPECT_LE(run.max_ratio, 1 + RateControl::MaxRatioChange) << off;
        EXPECT_LT(run.worst_error_late, 1.5) << off;
        EXPECT_NEAR(run.late_speed, 1.0, 0.0001) << off;
        // The device plays `1 + off` as fast: the stream is pulled that much slower.
        EXPECT_NEAR(run.late_ratio, 1 / (1 + off), 0.0001) << off;
        // Steered smoothly: no look moves the ratio by more than 0.03 per cent.
        EXPECT_LT(run.largest_ratio_step, 0.0003) << off;
    }
}

TEST(RateControl, ASlowOrFastDriverGetsTheRestFromThePacing) {
    for (double off : {-0.02, 0.02}) {
        Outcome run = simulate(1 + off, 60);
        EXPECT_GE(run.min_ratio, 1 - RateControl::MaxRatioChange) << off;
        EXPECT_LE(run.max_ratio, 1 + RateControl::MaxRatioChange) << off;
        EXPECT_LT(run.worst_error_late, 1.5) << off;
        // Made at speed / ratio of the nominal rate, played at 1 + off of it.
        EXPECT_NEAR(run.late_speed / run.late_ratio, 1 + off, 0.0002) << off;
    }
}

TEST(RateControl, AQueueFarFromItsTargetComesBack) {
    for (double start : {0.0, 2 * Target}) {
        Outcome run = simulate(1.0, 20, start);
        EXPECT_LT(run.worst_error_late, 1.5) << start;
        EXPECT_GE(run.min_ratio, 1 - RateControl::MaxRatioChange);
        EXPECT_LE(run.max_ratio, 1 + RateControl::MaxRatioChange);
    }
}

} // namespace
