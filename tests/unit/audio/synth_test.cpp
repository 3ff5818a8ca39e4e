// The speaker's synthesiser: pitch to the hundredth of a hertz, no folding of high
// tones into the audible band, exact silence, and the small speaker's response.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/audio/synth.h"

namespace {

using audio::SampleRate;
using audio::SpeakerFilter;
using audio::SquareWave;

constexpr double Pi = 3.14159265358979323846;

std::vector<float> render(SquareWave& wave, size_t count) {
    std::vector<float> samples(count);
    wave.render(samples.data(), count);
    return samples;
}

// The pitch the PIT makes of a request, as port 42h receives it.
double heard(unsigned hertz) {
    return 1193182.0 / double(1193180u / hertz);
}

// Power at one frequency over a Hann-windowed stretch (Goertzel).
double power_at(const std::vector<float>& x, double hertz) {
    double w = 2 * Pi * hertz / SampleRate;
    double coefficient = 2 * std::cos(w), s1 = 0, s2 = 0;
    size_t n = x.size();
    for (size_t i = 0; i < n; i++) {
        double hann = 0.5 - 0.5 * std::cos(2 * Pi * double(i) / double(n - 1));
        double s = x[i] * hann + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / (double(n) * double(n));
}

TEST(SquareWave, PitchOfThePitDivisorOverOneSecond) {
    SquareWave wave;
    wave.set_tone(0, heard(1000));
    std::vector<float> x = render(wave, SampleRate + 2000);
    // Rising zero crossings, placed between samples by interpolation.
    std::vector<double> rising;
    for (size_t i = 1000; i + 1 < x.size(); i++) {
        if (x[i] < 0 && x[i + 1] >= 0) rising.push_back(double(i) + x[i] / (x[i] - x[i + 1]));
    }
    ASSERT_GE(rising.size(), 1000u);
    double seconds = (rising[1000] - rising[0]) / SampleRate;
    EXPECT_NEAR(1000 / seconds, 1000.15, 0.005);
}

TEST(SquareWave, HighTonesFoldNothingBelowFiveKilohertz) {
    SquareWave wave;
    wave.set_tone(0, 15000);
    std::vector<float> x = render(wave, SampleRate / 4 + 64);
    x.erase(x.begin(), x.begin() + 64);
    double total = 0;
    for (float v : x) total += double(v) * v;
    total /= double(x.size());
    double folded = 0;
    for (double f = 20; f <= 5000; f += 10) folded = std::max(folded, power_at(x, f));
    // A square wave drawn sample by sample puts its third harmonic (45 kHz) at 3 kHz,
    // 10 dB under the fundamental; the band-limited edges keep it below -90 dB.
    EXPECT_LT(10 * std::log10(folded / total), -90);
    EXPECT_GT(10 * std::log10(power_at(x, 15000) / total), -10);
}

TEST(SquareWave, SilenceIsExactZeroAndCutsTheToneOffWhereAsked) {
    SquareWave wave;
    wave.set_tone(100.5, 440);
    wave.set_tone(1000.25, 0);
    std::vector<float> x = render(wave, 2000);
    auto at = [&](double t) { return x[size_t(t) + SquareWave::HalfWidth]; };
    for (int t = 0; t < 100 - SquareWave::HalfWidth; t++) EXPECT_EQ(at(t), 0.0f) << t;
    EXPECT_NEAR(at(127), 1.0f, 0.02f);
    for (int t = 1001 + SquareWave::HalfWidth; t < 1900; t++) EXPECT_EQ(at(t), 0.0f) << t;
}

TEST(SquareWave, TonesNoSampleRateCanCarryAreSilent) {
    for (double hertz : {24000.0, 60000.0, 1193182.0}) {
        SquareWave wave;
        wave.set_tone(0, hertz);
        for (float v : render(wave, 4000)) ASSERT_EQ(v, 0.0f) << hertz;
    }
}

TEST(SquareWave, ChangingThePitchKeepsTheWaveGoing) {
    // A change in mid-cycle neither restarts nor stalls the wave: its level stays within
    // the ringing of one band-limited edge, and the new pitch follows at once.
    SquareWave wave;
    wave.set_tone(0, 1000);
    wave.set_tone(4812.3, 1500);
    std::vector<float> x = render(wave, 9600);
    for (float v : x) ASSERT_LT(std::fabs(v), 1.2f);
    std::vector<float> after(x.begin() + 4900, x.end());
    EXPECT_GT(power_at(after, 1500), 100 * power_at(after, 1000));
}

TEST(SpeakerFilter, PassesTheMiddleAndRollsOffBothEnds) {
    struct Case {
        double hertz;
        double low_db, high_db; // gain against the playback level
    };
    const Case cases[] = {
        {30, -40, -20}, {120, -4, -2}, {1000, -0.5, 0.5}, {5000, -4, -2}, {15000, -30, -15}};
    for (const Case& c : cases) {
        SpeakerFilter filter;
        std::vector<float> x(SampleRate);
        for (size_t i = 0; i < x.size(); i++)
            x[i] = float(std::sin(2 * Pi * c.hertz * i / SampleRate));
        filter.process(x.data(), x.size());
        double peak = 0;
        for (size_t i = x.size() / 2; i < x.size(); i++)
            peak = std::max(peak, std::fabs(double(x[i])));
        double db = 20 * std::log10(peak / audio::PlaybackLevel);
        EXPECT_GT(db, c.low_db) << c.hertz;
        EXPECT_LT(db, c.high_db) << c.hertz;
    }
}

TEST(SpeakerFilter, SettlesToNothingOnAHeldLevel) {
    SpeakerFilter filter;
    std::vector<float> x(SampleRate / 10, 1.0f);
    filter.process(x.data(), x.size());
    EXPECT_LT(std::fabs(x.back()), 1e-4f);
}

} // namespace
