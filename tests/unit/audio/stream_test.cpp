// The speaker's stream pulled at a ratio off 1: every clock of virtual time is pulled
// exactly once, changes land where their clocks fall, and the edges keep the shape the
// synthesiser gives them at any ratio.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "host/audio/stream.h"

namespace {

using audio::SampleRate;
using audio::SpeakerStream;

constexpr uint64_t Second = 1193182;

std::vector<float> pull(SpeakerStream& stream, size_t count, double ratio) {
    std::vector<float> samples(count);
    stream.pull(samples.data(), count, ratio);
    return samples;
}

double largest_step(const std::vector<float>& x) {
    double step = 0;
    for (size_t i = 1; i < x.size(); i++) step = std::max(step, std::fabs(double(x[i] - x[i - 1])));
    return step;
}

TEST(SpeakerStream, EveryClockIsPulledOnceWhateverTheRatios) {
    std::mt19937 random(15);
    std::uniform_real_distribution<double> ratios(0.995, 1.005);
    SpeakerStream stream;
    stream.start(1000);
    stream.push(1000, 440);
    double expected = 0;
    uint64_t samples = 0;
    // A host that stays level with the virtual time, look after look, at changing ratios.
    for (uint64_t clock = 1000; clock < 1000 + 600 * Second; clock += Second / 120) {
        double ratio = ratios(random);
        size_t count = stream.samples_before(clock, ratio);
        pull(stream, count, ratio);
        expected += double(count) * ratio * SpeakerStream::ClocksPerSample;
        samples += count;
        ASSERT_GE(stream.ahead(clock), 0.0);
        ASSERT_LT(stream.ahead(clock), ratio);
    }
    EXPECT_EQ(stream.samples_pulled(), samples);
    EXPECT_NEAR(stream.clocks_pulled(), expected, 1e-3);
    // Ten minutes of virtual time became ten minutes of samples, give or take the ratios.
    EXPECT_NEAR(double(samples) / SampleRate, 600, 600 * 0.005);
}

TEST(SpeakerStream, AToneHasAllItsEdgesAndEndsWhereItsClockFalls) {
    // A second of 1000 Hz has 2000 edges; pulled at 0.4 % fast or slow it still has them
    // all, and the silence after it starts at the sample its clock maps to.
    for (double ratio : {0.996, 1.0, 1.004}) {
        SpeakerStream stream;
        stream.push(Second / 10, 1000);
        stream.push(Second / 10 + Second, 0);
        std::vector<float> x = pull(stream, 2 * SampleRate, ratio);
        int edges = 0;
        size_t last = 0;
        for (size_t i = 1; i < x.size(); i++) {
            if (std::fabs(x[i] - x[i - 1]) > 0.05f) {
                if (i > last + 4) edges++;
                last = i;
            }
        }
        EXPECT_EQ(edges, 2001) << ratio; // the first rise, then each half period's edge
        double end = (Second / 10 + Second) / (SpeakerStream::ClocksPerSample * ratio);
        EXPECT_NEAR(double(last), end + SpeakerStream::Delay, 4) << ratio;
    }
}

TEST(SpeakerStream, EdgesAreNoSteeperAtAnyRatioThanTheSynthesiserMakesThem) {
    auto steepest = [](double ratio_swing) {
        SpeakerStream stream;
        stream.push(0, 440);
        std::vector<float> x;
        for (int piece = 0; piece < 200; piece++) {
            double ratio = 1 + ratio_swing * std::sin(piece * 0.3);
            std::vector<float> part = pull(stream, 240, ratio);
            x.insert(x.end(), part.begin(), part.end());
        }
        return largest_step(x);
    };
    double own = steepest(0);
    EXPECT_GT(own, 0.01);
    EXPECT_LE(steepest(0.005), own * 1.001);
}

TEST(SpeakerStream, AChangeStampedBeforeThePulledTimeSoundsFromTheNextSample) {
    SpeakerStream stream;
    pull(stream, 1000, 1);
    stream.push(Second / 1000, 1000); // a millisecond in: long pulled already
    std::vector<float> x = pull(stream, 200, 1);
    for (int i = 0; i < SpeakerStream::Delay - 1; i++) EXPECT_LT(std::fabs(x[i]), 0.01f) << i;
    EXPECT_GT(largest_step(x), 0.01);
}

} // namespace
