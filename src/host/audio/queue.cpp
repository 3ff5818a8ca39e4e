#include "host/audio/queue.h"

#include <algorithm>

namespace audio {

namespace {

// Pieces rendered at one go, so the buffers stay small after a long pause.
constexpr size_t Piece = 4096;

} // namespace

SoundQueue::SoundQueue(SoundDevice* device, double queue_milliseconds)
    : device_(device), control_(queue_milliseconds * SampleRate / 1000) {}

void SoundQueue::tone(const pc::SpeakerEvent& event) {
    last_ = event;
    if (running_) stream_.push(event.clock, event.hertz);
}

void SoundQueue::send(size_t count, bool silence) {
    samples_.resize(count);
    if (silence)
        std::fill(samples_.begin(), samples_.end(), 0.0f);
    else
        stream_.pull(samples_.data(), count, control_.ratio());
    device_->send(samples_.data(), count);
}

void SoundQueue::update(uint64_t clock) {
    if (!device_) return;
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
    if (!running_) return;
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
