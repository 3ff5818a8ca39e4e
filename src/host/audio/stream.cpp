#include "host/audio/stream.h"

namespace audio {

void SpeakerStream::start(uint64_t clock) {
    start_ = clock;
}

void SpeakerStream::push(uint64_t clock, double hertz) {
    pending_.push_back({clock < start_ ? start_ : clock, hertz});
}

double SpeakerStream::ahead(uint64_t clock) const {
    return (double(clock) - double(start_) - pulled_) / ClocksPerSample;
}

size_t SpeakerStream::samples_before(uint64_t clock, double ratio) const {
    double samples = ahead(clock) / ratio;
    return samples > 0 ? size_t(samples) : 0;
}

void SpeakerStream::pull(float* out, size_t count, double ratio) {
    double clocks_per_sample = ClocksPerSample * ratio;
    double end = pulled_ + double(count) * clocks_per_sample;
    double first = double(wave_.time());
    // A tone that goes on sounds at the new ratio from here, its phase kept.
    if (ratio != ratio_ && hertz_ > 0) wave_.set_tone(first, hertz_ * ratio);
    ratio_ = ratio;
    // Each change due within these samples is placed at the instant its clock falls on.
    while (!pending_.empty() && double(pending_.front().clock - start_) < end) {
        double at = first + (double(pending_.front().clock - start_) - pulled_) / clocks_per_sample;
        hertz_ = pending_.front().hertz;
        wave_.set_tone(at, hertz_ * ratio);
        pending_.pop_front();
    }
    wave_.render(out, count);
    filter_.process(out, count);
    pulled_ = end;
}

} // namespace audio
