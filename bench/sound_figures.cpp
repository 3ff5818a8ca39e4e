// The figures of a sound recording made with SDL's disk driver (16-bit mono at 48 kHz) and
// of the game's own log of its sound queue (ZUMBRAK_SOUND_LOG):
//   sound_figures [--skip SECONDS] [--recording FILE] --log FILE
// From the recording: the largest step from one sample to the next against the largest
// edge the synthesiser makes on its own, and the music's notes: a note sounds for one
// timer tick (54.925 ms) and a silent tick follows it, so every stretch of sound and every
// gap between two must last a whole number of ticks; one that does not is a cut. From the
// log: the queue against its target, the ratio, the pacing's speed, the latency, and how
// often the device ran dry. The first SECONDS of both are left out (the start-up).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/audio/stream.h"

namespace {

constexpr double Tick = 65536.0 / 1193182.0; // seconds
constexpr double Tolerance = 0.01;

// The steepest sample-to-sample step of the synthesiser alone: every tone from 19 Hz to
// 24 kHz, each sounding a tick after a silent one, at the nominal rate.
double synthesiser_largest_edge() {
    audio::SpeakerStream stream;
    uint64_t clock = 0;
    for (double hertz = 19; hertz < 24000; hertz *= 1.01) {
        stream.push(clock, hertz);
        stream.push(clock + 65536, 0);
        clock += 2 * 65536;
    }
    std::vector<float> x(stream.samples_before(clock, 1));
    stream.pull(x.data(), x.size(), 1);
    double largest = 0;
    for (size_t i = 1; i < x.size(); i++) {
        // As the device receives it: rounded to 16 bits.
        double a = std::lround(std::clamp(x[i - 1], -1.0f, 1.0f) * 32767);
        double b = std::lround(std::clamp(x[i], -1.0f, 1.0f) * 32767);
        largest = std::max(largest, std::fabs(b - a));
    }
    return largest;
}

std::vector<int16_t> read_recording(const char* name) {
    std::vector<int16_t> samples;
    std::FILE* file = std::fopen(name, "rb");
    if (!file) {
        std::fprintf(stderr, "sound_figures: cannot read %s\n", name);
        std::exit(1);
    }
    int16_t buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, sizeof buffer[0], 4096, file)) > 0) {
        samples.insert(samples.end(), buffer, buffer + got);
    }
    std::fclose(file);
    return samples;
}

// How far a length is from the nearest whole number of ticks (at least one), as a fraction.
double off_the_ticks(double seconds) {
    double ticks = std::max(1.0, std::round(seconds / Tick));
    return std::fabs(seconds / (ticks * Tick) - 1);
}

void recording_figures(const std::vector<int16_t>& x, double skip, double edge) {
    constexpr double Rate = audio::SampleRate;
    size_t first = std::min(x.size(), size_t(skip * Rate));
    double largest = 0;
    size_t above = 0;
    // A stretch of sound is where edges come no more than 20 ms apart (the lowest tone the
    // music plays has its edges 10 ms apart); an edge is a step of a fifth of the largest.
    std::vector<std::pair<size_t, size_t>> stretches;
    for (size_t i = first + 1; i < x.size(); i++) {
        double step = std::fabs(double(x[i]) - double(x[i - 1]));
        largest = std::max(largest, step);
        if (step > edge) above++;
        if (step < edge / 5) continue;
        if (!stretches.empty() && i - stretches.back().second < size_t(0.020 * Rate)) {
            stretches.back().second = i;
        } else {
            stretches.push_back({i, i});
        }
    }
    size_t notes = 0, cut_notes = 0, gaps = 0, cut_gaps = 0;
    double shortest = 1e9, longest = 0;
    // The first and the last stretch may be cut by the start and the end of the recording.
    for (size_t k = 1; k + 1 < stretches.size(); k++) {
        double length = double(stretches[k].second - stretches[k].first) / Rate;
        double gap = double(stretches[k].first - stretches[k - 1].second) / Rate;
        notes++;
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
        if (off_the_ticks(length) > Tolerance) {
            cut_notes++;
            if (cut_notes <= 10) {
                std::printf("  sound off the ticks at %.3f s: %.2f ms\n",
                            double(stretches[k].first) / Rate, length * 1000);
            }
        }
        gaps++;
        if (off_the_ticks(gap) > Tolerance) {
            cut_gaps++;
            if (cut_gaps <= 10) {
                std::printf("  gap off the ticks at %.3f s: %.2f ms\n",
                            double(stretches[k].first) / Rate, gap * 1000);
            }
        }
    }
    std::printf("recording: %.1f s, from %.1f s on\n", double(x.size()) / Rate, skip);
    std::printf("largest step: %.0f (the synthesiser's largest edge %.0f), %zu steps above it\n",
                largest, edge, above);
    std::printf("notes: %zu, %.2f to %.2f ms (a tick is %.3f ms), %zu off by more than 1 %%\n",
                notes, shortest * 1000, longest * 1000, Tick * 1000, cut_notes);
    std::printf("gaps: %zu, %zu off a whole number of ticks by more than 1 %%\n", gaps, cut_gaps);
    std::printf("cuts: %zu\n", cut_notes + cut_gaps);
}

struct Look {
    double seconds, queued, level, ratio, speed, latency;
    int dry;
};

void log_figures(const char* name, double skip) {
    double target = 0;
    std::FILE* file = std::fopen(name, "r");
    if (!file) {
        std::fprintf(stderr, "sound_figures: cannot read %s\n", name);
        std::exit(1);
    }
    std::vector<Look> looks;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        Look l{};
        unsigned long long samples;
        if (std::sscanf(line, "# target %lf", &target) == 1 || line[0] == '#') continue;
        if (std::sscanf(line, "%lf %lf %lf %lf %lf %d %lf %llu", &l.seconds, &l.queued, &l.level,
                        &l.ratio, &l.speed, &l.dry, &l.latency, &samples) == 8 &&
            l.seconds >= skip) {
            looks.push_back(l);
        }
    }
    std::fclose(file);
    if (looks.empty()) {
        std::printf("log: nothing after %.1f s\n", skip);
        return;
    }
    double sum = 0, squares = 0, worst = 0, latency_sum = 0, speed_sum = 0;
    double min_queue = 1e9, max_queue = 0, min_ratio = 2, max_ratio = 0;
    double min_speed = 2, max_speed = 0, max_latency = 0;
    int dry = 0;
    for (const Look& l : looks) {
        double error = l.level - target;
        sum += error;
        squares += error * error;
        worst = std::max(worst, std::fabs(error));
        min_queue = std::min(min_queue, l.queued);
        max_queue = std::max(max_queue, l.queued);
        min_ratio = std::min(min_ratio, l.ratio);
        max_ratio = std::max(max_ratio, l.ratio);
        min_speed = std::min(min_speed, l.speed);
        max_speed = std::max(max_speed, l.speed);
        max_latency = std::max(max_latency, l.latency);
        latency_sum += l.latency;
        speed_sum += l.speed;
        dry += l.dry;
    }
    double n = double(looks.size());
    double mean = sum / n;
    std::printf("queue (target %.0f ms): level off by %+.2f ms on average, %.2f ms rms, %.2f ms "
                "at most; as looked at %.1f to %.1f ms\n",
                target, mean, std::sqrt(squares / n), worst, min_queue, max_queue);
    std::printf("ratio: %.4f to %.4f; speed of virtual time: %.4f to %.4f, %.4f on average\n",
                min_ratio, max_ratio, min_speed, max_speed, speed_sum / n);
    std::printf("latency: %.1f ms on average, %.1f ms at most\n", latency_sum / n, max_latency);
    std::printf("device ran dry: %d times\n", dry);
}

} // namespace

int main(int argc, char** argv) {
    double skip = 0;
    const char* recording = nullptr;
    const char* log = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--skip") == 0) {
            skip = std::atof(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--recording") == 0) {
            recording = argv[i + 1];
        } else if (std::strcmp(argv[i], "--log") == 0) {
            log = argv[i + 1];
        }
    }
    if (!log) {
        std::fprintf(stderr,
                     "usage: sound_figures [--skip SECONDS] [--recording FILE] --log FILE\n");
        return 2;
    }
    if (recording) recording_figures(read_recording(recording), skip, synthesiser_largest_edge());
    log_figures(log, skip);
    return 0;
}
