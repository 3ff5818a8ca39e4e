#include "host/audio/queue.h"

#include <algorithm>

namespace audio {

namespace {

// Pieces rendered at one go, so the buffers stay small after a long pause.
constexpr size_t Piece = 4096;
// A change of loudness goes from silence to full in 20 ms: too slow to click, too quick to
// be heard as a fade.
constexpr double GainStep = 1.0 / (SampleRate / 50);
// The newest samples sent, enough to fade out whatever a device still holds.
constexpr size_t RecentSamples = 8192;

} // namespace

SoundQueue::SoundQueue(SoundDevice* device, double queue_milliseconds)
    : device_(device), control_(queue_milliseconds * SampleRate / 1000),
      recent_(RecentSamples, 0.0f) {}

void SoundQueue::tone(const pc::SpeakerEvent& event) {
    last_ = event;
    if (running_) stream_.push(event.clock, event.hertz);
}

void SoundQueue::send(size_t count, bool silence) {
    samples_.resize(count);
    if (silence) {
        std::fill(samples_.begin(), samples_.end(), 0.0f);
    } else {
        stream_.pull(samples_.data(), count, control_.ratio());
        for (float& sample : samples_) {
            if (gain_ < volume_) gain_ = std::min(volume_, gain_ + GainStep);
            if (gain_ > volume_) gain_ = std::max(volume_, gain_ - GainStep);
            sample = float(sample * gain_);
        }
    }
    keep(samples_.data(), count);
    device_->send(samples_.data(), count);
}

void SoundQueue::keep(const float* samples, size_t count) {
    for (size_t i = count > RecentSamples ? count - RecentSamples : 0; i < count; i++) {
        recent_[recent_end_] = samples[i];
        recent_end_ = (recent_end_ + 1) % RecentSamples;
    }
}

void SoundQueue::set_volume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
}

void SoundQueue::freeze() {
    if (!running_ || frozen_) return;
    frozen_ = true;
    std::optional<size_t> dropped = device_->clear();
    cleared_ = dropped.has_value();
    if (!dropped || *dropped == 0) return;
    // The dropped samples are the newest sent: they go again, falling to silence.
    size_t count = std::min(*dropped, RecentSamples);
    std::vector<float> tail(count);
    for (size_t i = 0; i < count; i++) {
        float sample = recent_[(recent_end_ + RecentSamples - count + i) % RecentSamples];
        tail[i] = sample * float(double(count - 1 - i) / double(count));
    }
    device_->send(tail.data(), count);
}

void SoundQueue::thaw() {
    if (!frozen_) return;
    frozen_ = false;
    if (!cleared_) return;
    // The device ran dry meanwhile: the queue is filled with silence as after a stall, and
    // the sound comes in from nothing.
    gain_ = 0;
    send(size_t(control_.target()), true);
    control_.reset(control_.target());
}

void SoundQueue::update(uint64_t clock) {
    if (!device_ || frozen_) return;
    if (!running_) {
        if (device_->queued_samples() < 0) return;
        running_ = true;
        stream_.start(clock);
        stream_.push(clock, last_.hertz);
        send(size_t(control_.target()), true);
    } else if (clock < last_clock_) {
        return;
    }
    last_clock_ = clock;
    for (;;) {
        size_t count = std::min(stream_.samples_before(clock, control_.ratio()), Piece);
        if (count == 0) break;
        send(count, false);
    }
}

void SoundQueue::settle(double seconds) {
    if (!running_ || frozen_) return;
    double queued = device_->queued_samples();
    bool dry = queued <= 0;
    if (dry) {
        send(size_t(control_.target()), true);
        queued = control_.target();
        control_.reset(queued);
    }
    control_.update(queued, seconds);
    seconds_ += seconds;
    device_->steered({seconds_, queued, control_.level(), control_.ratio(), control_.speed(), dry,
                      stream_.samples_pulled()});
}

void SoundQueue::play_out(uint64_t clock) {
    if (!running_) return;
    update(clock);
    send(SpeakerStream::TailSamples, false);
}

} // namespace audio
