#include "host/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace audio {

namespace {

constexpr double Pi = 3.14159265358979323846;
// The step's table holds this many points per sample; between them it is interpolated.
constexpr int Oversample = 128;
// The steps pass up to this fraction of the sample rate and stop above half of it.
constexpr double Cutoff = 0.40;

// The band-limited unit step: the running integral of a Blackman-windowed sinc, from 0 at
// -HalfWidth samples to 1 at +HalfWidth.
const std::vector<float>& step_table() {
    static const std::vector<float> Table = [] {
        constexpr int H = SquareWave::HalfWidth;
        constexpr int Points = 2 * H * Oversample;
        constexpr int Fine = 16; // integration points per table point
        std::vector<double> sum(Points + 1, 0.0);
        double total = 0;
        for (int i = 0; i < Points * Fine; i++) {
            double x = -H + (i + 0.5) / (Oversample * Fine);
            double arg = 2 * Cutoff * x;
            double sinc = arg == 0 ? 1 : std::sin(Pi * arg) / (Pi * arg);
            double window = 0.42 + 0.5 * std::cos(Pi * x / H) + 0.08 * std::cos(2 * Pi * x / H);
            total += sinc * window;
            if ((i + 1) % Fine == 0) sum[(i + 1) / Fine] = total;
        }
        std::vector<float> table(Points + 1);
        for (int j = 0; j <= Points; j++) table[j] = float(sum[j] / total);
        return table;
    }();
    return Table;
}

// The band-limited step at x samples after the edge.
float band_step(double x) {
    const std::vector<float>& table = step_table();
    double position = (x + SquareWave::HalfWidth) * Oversample;
    if (position <= 0) return 0;
    if (position >= double(table.size() - 1)) return 1;
    size_t j = size_t(position);
    float fraction = float(position - double(j));
    return table[j] + (table[j + 1] - table[j]) * fraction;
}

} // namespace

void SquareWave::set_tone(double at, double hertz) {
    if (hertz >= SampleRate / 2.0) hertz = 0;
    if (at < double(time_)) at = double(time_);
    pending_.push_back({at, hertz});
}

void SquareWave::apply(const Change& change) {
    if (change.hertz <= 0) {
        if (level_ != 0) step(change.at, 0);
        hertz_ = 0;
        return;
    }
    double half = SampleRate / (2 * change.hertz);
    if (hertz_ == 0) {
        step(change.at, 1);
        next_edge_ = change.at + half;
    } else {
        // The wave keeps its phase: what was left of the half period keeps its share.
        next_edge_ = change.at + (next_edge_ - change.at) * (half / half_period_);
    }
    hertz_ = change.hertz;
    half_period_ = half;
}

// Moves the level at time `at`: the naive jump is in naive_, the band-limiting correction
// around it goes into residual_ for the samples within HalfWidth of the edge.
void SquareWave::step(double at, float level) {
    float delta = level - level_;
    level_ = level;
    int64_t first = std::max<int64_t>(0, int64_t(std::ceil(at - HalfWidth)));
    int64_t last = int64_t(std::floor(at + HalfWidth));
    for (int64_t k = first; k <= last; k++) {
        double x = double(k) - at;
        float naive = x >= 0 ? 1.0f : 0.0f;
        residual_[size_t(k) & (Ring - 1)] += delta * (band_step(x) - naive);
    }
}

void SquareWave::render(float* out, size_t count) {
    for (size_t i = 0; i < count; i++) {
        double now = double(time_);
        for (;;) {
            bool change_due = !pending_.empty() && pending_.front().at <= now;
            bool edge_due = hertz_ > 0 && next_edge_ <= now;
            if (change_due && (!edge_due || pending_.front().at <= next_edge_)) {
                apply(pending_.front());
                pending_.pop_front();
            } else if (edge_due) {
                double at = next_edge_;
                next_edge_ += half_period_;
                step(at, -level_);
            } else {
                break;
            }
        }
        naive_[time_ & (Ring - 1)] = level_;
        // Every edge that shapes this sample is now known.
        out[i] = 0;
        if (time_ >= uint64_t(HalfWidth)) {
            size_t done = size_t(time_ - HalfWidth) & (Ring - 1);
            out[i] = naive_[done] + residual_[done];
            residual_[done] = 0;
        }
        time_++;
    }
}

double SpeakerFilter::Biquad::run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

namespace {

// Butterworth sections (Q = 1/sqrt 2) by the bilinear transform.
void design(double hertz, bool high, double& b0, double& b1, double& b2, double& a1, double& a2) {
    double w = 2 * Pi * hertz / SampleRate;
    double alpha = std::sin(w) / std::sqrt(2.0);
    double c = std::cos(w);
    double a0 = 1 + alpha;
    double g = high ? (1 + c) / 2 : (1 - c) / 2;
    b0 = g / a0;
    b1 = (high ? -2 * g : 2 * g) / a0;
    b2 = g / a0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
}

} // namespace

SpeakerFilter::SpeakerFilter() {
    design(120, true, high_.b0, high_.b1, high_.b2, high_.a1, high_.a2);
    design(5000, false, low_.b0, low_.b1, low_.b2, low_.a1, low_.a2);
}

void SpeakerFilter::process(float* samples, size_t count) {
    for (size_t i = 0; i < count; i++) {
        samples[i] = float(low_.run(high_.run(samples[i])) * PlaybackLevel);
    }
}

} // namespace audio
