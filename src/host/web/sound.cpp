#include "host/web/sound.h"

#include <emscripten.h>

#include <algorithm>

namespace webhost {

namespace {

// Pieces rendered at one go, so the buffers stay small after a long pause.
constexpr size_t Piece = 4096;

// The samples the worklet still has to play, or below 0 while the page has no sound.
EM_JS(double, queued_samples, (), { return Module.soundQueued(); });

// Sends samples between -1 and 1 to the worklet.
EM_JS(void, play_samples, (const float* samples, size_t count),
      { Module.playSamples(HEAPF32.subarray(samples >> 2, (samples >> 2) + count)); });

// Tells the page the rate control's ratio and the queue it saw, for its figures.
EM_JS(void, steered, (double ratio, double queued), { Module.soundSteered(ratio, queued); });

} // namespace

void Sound::tone(const pc::SpeakerEvent& event) {
    last_ = event;
    if (running_) stream_.push(event.clock, event.hertz);
}

void Sound::send(size_t count, bool silence) {
    samples_.resize(count);
    if (silence)
        std::fill(samples_.begin(), samples_.end(), 0.0f);
    else
        stream_.pull(samples_.data(), count, control_.ratio());
    play_samples(samples_.data(), count);
}

void Sound::update(uint64_t clock) {
    if (!running_) {
        if (queued_samples() < 0) return;
        running_ = true;
        stream_.start(clock);
        stream_.push(clock, last_.hertz);
        send(size_t(control_.target()), true);
    }
    for (;;) {
        size_t count = std::min(stream_.samples_before(clock, control_.ratio()), Piece);
        if (count == 0) break;
        send(count, false);
    }
}

void Sound::settle(double seconds) {
    if (!running_) return;
    double queued = queued_samples();
    if (queued <= 0) {
        // The page stalled and the worklet played silence: more of it puts the queue back
        // where it should be, and the sound goes on from where it stopped.
        send(size_t(control_.target()), true);
        queued = control_.target();
        control_.reset(queued);
    }
    control_.update(queued, seconds);
    steered(control_.ratio(), queued);
}

void Sound::play_out(uint64_t clock) {
    if (!running_) return;
    update(clock);
    send(audio::SpeakerStream::TailSamples, false);
}

} // namespace webhost
