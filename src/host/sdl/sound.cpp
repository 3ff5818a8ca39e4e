#include "host/sdl/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sdlhost {

namespace {

double milliseconds(double samples) {
    return samples * 1000 / audio::SampleRate;
}

} // namespace

bool Sound::open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = audio::SampleRate;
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
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Sound::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (log_) std::fclose(log_);
    log_ = nullptr;
}

double Sound::queued_samples() {
    if (device_ == 0) return -1;
    return double(SDL_GetQueuedAudioSize(device_) / sizeof(int16_t));
}

void Sound::send(const float* samples, size_t count) {
    out_.resize(count);
    for (size_t i = 0; i < count; i++) {
        out_[i] = int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
    }
    SDL_QueueAudio(device_, out_.data(), Uint32(count * sizeof(int16_t)));
}

// The device's thread is kept out while the queue is measured and dropped, so no sample is
// both played and counted as dropped.
std::optional<size_t> Sound::clear() {
    if (device_ == 0) return std::nullopt;
    SDL_LockAudioDevice(device_);
    size_t dropped = SDL_GetQueuedAudioSize(device_) / sizeof(int16_t);
    SDL_ClearQueuedAudio(device_);
    SDL_UnlockAudioDevice(device_);
    return dropped;
}

void Sound::steered(const audio::Steering& steering) {
    if (!log_) return;
    // With the clocks level, the newest sample queued is the present moment's: it reaches
    // the loudspeaker after the queue and, at the most, the device's buffer.
    double latency = milliseconds(steering.queued + DeviceSamples);
    std::fprintf(log_, "%.4f %.3f %.3f %.6f %.6f %d %.3f %llu\n", steering.seconds,
                 milliseconds(steering.queued), milliseconds(steering.level), steering.ratio,
                 steering.speed, steering.dry, latency, (unsigned long long)steering.pulled);
}

void Sound::drain(const std::function<bool()>& keep_going) {
    if (device_ == 0) return;
    // The queue holds some 30 ms; a device that stopped taking samples is not waited for.
    for (int waited = 0; queued_samples() > 0 && waited < 1000 && keep_going(); waited += 5) {
        SDL_Delay(5);
    }
    if (keep_going()) SDL_Delay(DeviceSamples * 1000 / audio::SampleRate + 10);
    close();
}

} // namespace sdlhost
