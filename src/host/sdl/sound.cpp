#include "host/sdl/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sdlhost {

namespace {

using audio::SampleRate;

constexpr double QueueSamples = Sound::QueueMilliseconds * SampleRate / 1000;
// Pieces rendered at one go, so the buffers stay small after a long pause.
constexpr size_t Piece = 4096;

double milliseconds(double samples) {
    return samples * 1000 / SampleRate;
}

} // namespace

bool Sound::open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = DeviceSamples;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    if (const char* name = std::getenv("ZUMBRAK_SOUND_LOG")) {
        log_ = std::fopen(name, "w");
        if (log_) {
            std::fprintf(log_, "# target %.1f ms\n", QueueMilliseconds);
            std::fprintf(log_, "# seconds queued_ms level_ms ratio speed dry latency_ms samples\n");
        }
    }
    queue_silence(size_t(QueueSamples));
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Sound::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (log_) std::fclose(log_);
    log_ = nullptr;
}

size_t Sound::queued_samples() const {
    return SDL_GetQueuedAudioSize(device_) / sizeof(int16_t);
}

void Sound::queue_silence(size_t samples) {
    out_.assign(samples, 0);
    SDL_QueueAudio(device_, out_.data(), Uint32(samples * sizeof(int16_t)));
}

void Sound::queue(size_t count) {
    mix_.resize(count);
    out_.resize(count);
    stream_.pull(mix_.data(), count, control_.ratio());
    for (size_t i = 0; i < count; i++) {
        out_[i] = int16_t(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767));
    }
    SDL_QueueAudio(device_, out_.data(), Uint32(count * sizeof(int16_t)));
}

void Sound::start(uint64_t clock) {
    stream_.start(clock);
    last_clock_ = clock;
}

void Sound::tone(const pc::SpeakerEvent& event) {
    if (device_ != 0) stream_.push(event.clock, event.hertz);
}

void Sound::update(uint64_t clock) {
    if (device_ == 0 || clock < last_clock_) return;
    last_clock_ = clock;
    for (;;) {
        size_t count = std::min(stream_.samples_before(clock, control_.ratio()), Piece);
        if (count == 0) break;
        queue(count);
    }
}

void Sound::settle(double seconds) {
    if (device_ == 0) return;
    double queued = double(queued_samples());
    bool dry = queued == 0;
    if (dry) {
        // The program stalled and the device played silence: more of it puts the queue
        // back where it should be, and the sound goes on from where it stopped.
        queue_silence(size_t(QueueSamples));
        queued = QueueSamples;
        control_.reset(queued);
    }
    control_.update(queued, seconds);
    level_sum_ += queued;
    level_count_++;
    if (log_) {
        log_seconds_ += seconds;
        // With the clocks level, the newest sample queued is the present moment's: it
        // reaches the loudspeaker after the queue and, at the most, the device's buffer.
        double latency = milliseconds(queued + DeviceSamples);
        std::fprintf(log_, "%.4f %.3f %.3f %.6f %.6f %d %.3f %llu\n", log_seconds_,
                     milliseconds(queued), milliseconds(control_.level()), control_.ratio(),
                     control_.speed(), dry, latency, (unsigned long long)stream_.samples_pulled());
    }
}

void Sound::play_out(uint64_t clock, const std::function<bool()>& keep_going) {
    if (device_ == 0) return;
    update(clock);
    queue(audio::SpeakerStream::TailSamples);
    // The queue holds some 30 ms; a device that stopped taking samples is not waited for.
    for (int waited = 0; queued_samples() > 0 && waited < 1000 && keep_going(); waited += 5) {
        SDL_Delay(5);
    }
    if (keep_going()) SDL_Delay(DeviceSamples * 1000 / SampleRate + 10);
    close();
}

double Sound::mean_queue_milliseconds() const {
    return level_count_ == 0 ? 0 : milliseconds(level_sum_ / double(level_count_));
}

} // namespace sdlhost
