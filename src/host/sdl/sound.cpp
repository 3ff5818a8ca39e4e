#include "host/sdl/sound.h"

#include <algorithm>
#include <cmath>

#include "pc/costs.h"

namespace sdlhost {

namespace {

constexpr double NominalSamplesPerClock = double(SampleRate) / double(pc::cost::ClocksPerSecond);
constexpr double QueueSamples = Sound::QueueMilliseconds * SampleRate / 1000;
// The rate is trimmed by at most this fraction. Sound cards' crystals are off by far
// less and need a trim no one hears; devices that keep time by sleeping (SDL's dummy
// and disk drivers) run a few per cent slow.
constexpr double MaxTrim = 0.03;
// How the queue's error trims the rate: at once (5 ms too many, 0.25%) and, so that a
// steady difference of clocks leaves no error, by its sum over time (0.25% more for
// every second 5 ms too many).
constexpr double TrimPerSecond = 0.5;
constexpr double TrimPerSecondSquared = 0.5;
// The smoothing of the queue level over the 120 looks a second: about a quarter second.
constexpr double LevelSmoothing = 1.0 / 30;
// A queue this far from where it should be (in samples, 12 ms) is set right at once.
constexpr double JumpSamples = SampleRate * 0.012;
// After the end the filters ring down for this long before the device stops.
constexpr size_t TailSamples = SampleRate / 50;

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
    samples_per_clock_ = NominalSamplesPerClock;
    level_ = QueueSamples;
    queue_silence(size_t(QueueSamples));
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Sound::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

double Sound::sample_at(uint64_t clock) const {
    return sample_base_ + double(clock - clock_base_) * samples_per_clock_;
}

void Sound::rebase(uint64_t clock, double samples_per_clock) {
    sample_base_ = sample_at(clock);
    clock_base_ = clock;
    samples_per_clock_ = samples_per_clock;
}

size_t Sound::queued_samples() const {
    return SDL_GetQueuedAudioSize(device_) / sizeof(int16_t);
}

void Sound::queue_silence(size_t samples) {
    out_.assign(samples, 0);
    SDL_QueueAudio(device_, out_.data(), Uint32(samples * sizeof(int16_t)));
}

void Sound::tone(const pc::SpeakerEvent& event) {
    if (device_ == 0) return;
    wave_.set_tone(sample_at(event.clock), event.hertz);
}

void Sound::render(size_t count) {
    mix_.resize(count);
    out_.resize(count);
    wave_.render(mix_.data(), count);
    filter_.process(mix_.data(), count);
    for (size_t i = 0; i < count; i++) {
        out_[i] = int16_t(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767));
    }
    SDL_QueueAudio(device_, out_.data(), Uint32(count * sizeof(int16_t)));
}

void Sound::update(uint64_t clock) {
    if (device_ == 0 || clock < last_clock_) return;
    last_clock_ = clock;
    uint64_t target = uint64_t(std::floor(sample_at(clock)));
    while (wave_.time() < target) {
        size_t count = size_t(std::min<uint64_t>(target - wave_.time(), 4096));
        render(count);
    }
}

void Sound::settle() {
    if (device_ == 0) return;
    double queued = double(queued_samples());
    double error = queued - QueueSamples;
    if (std::fabs(error) > JumpSamples) {
        // After a stall the queue ran dry, or filled up while the machine caught up:
        // silence fills the gap, or the excess is left unplayed.
        if (error < 0) {
            queue_silence(size_t(-error));
        } else {
            mix_.resize(size_t(error));
            wave_.render(mix_.data(), mix_.size());
            filter_.process(mix_.data(), mix_.size());
        }
        queued = QueueSamples;
        level_ = QueueSamples;
    }
    level_ += LevelSmoothing * (queued - level_);
    level_sum_ += queued;
    level_count_++;
    double error_seconds = (level_ - QueueSamples) / SampleRate;
    double now = double(last_clock_) / double(pc::cost::ClocksPerSecond);
    double elapsed = std::clamp(now - last_settle_, 0.0, 0.1);
    last_settle_ = now;
    drift_ = std::clamp(drift_ + error_seconds * TrimPerSecondSquared * elapsed, -MaxTrim, MaxTrim);
    double trim = std::clamp(drift_ + error_seconds * TrimPerSecond, -MaxTrim, MaxTrim);
    rebase(last_clock_, NominalSamplesPerClock * (1 - trim));
}

void Sound::play_out(uint64_t clock, const std::function<bool()>& keep_going) {
    if (device_ == 0) return;
    update(clock);
    render(SquareWave::HalfWidth + TailSamples);
    // The queue holds some 30 ms; a device that stopped taking samples is not waited for.
    for (int waited = 0; queued_samples() > 0 && waited < 1000 && keep_going(); waited += 5) {
        SDL_Delay(5);
    }
    if (keep_going()) SDL_Delay(DeviceSamples * 1000 / SampleRate + 10);
    close();
}

double Sound::mean_queue_milliseconds() const {
    return level_count_ == 0 ? 0 : level_sum_ / double(level_count_) * 1000 / SampleRate;
}

} // namespace sdlhost
