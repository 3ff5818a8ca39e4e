// The real-time loop on a platform whose wall clock moves only when the loop sleeps: a
// machine that runs ahead sleeps exactly as long as its virtual time, frames come at the
// display's rate, the sound device is kept fed, and keys reach the PC on whole
// milliseconds after their minimum hold.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "host/realtime/loop.h"
#include "pc/costs.h"
#include "pc/pc.h"

namespace {

using namespace std::chrono_literals;
using realtime::WallClock;

constexpr pc::KeyCode Space{0, 0x39};

// A wall clock that stands still while the program runs and moves by what is slept.
struct FakePlatform : realtime::Platform {
    void sleep(WallClock::duration duration) override {
        wall += duration;
        slept += duration;
    }
    void pump(pc::Machine& machine) override {
        pumps++;
        if (on_pump) on_pump(machine);
        if (press_at && machine.clock() >= press_at) {
            loop->keys().press(Space, machine.clock());
            loop->keys().release(Space, machine.clock());
            press_at = 0;
        }
    }
    void present(const pc::Display&) override { frames++; }
    WallClock::time_point now() override { return wall; }

    realtime::Loop* loop = nullptr;
    std::function<void(pc::Machine&)> on_pump;
    WallClock::time_point wall{};
    WallClock::duration slept{};
    int frames = 0, pumps = 0;
    uint64_t press_at = 0;
};

// A sound card that plays in step with the fake wall clock.
struct FakeDevice : audio::SoundDevice {
    double queued_samples() override {
        double played =
            std::chrono::duration<double>(platform->wall - start).count() * audio::SampleRate;
        return std::max(0.0, double(sent) - played);
    }
    void send(const float*, size_t count) override {
        if (sent == 0) start = platform->wall;
        sent += count;
    }
    FakePlatform* platform = nullptr;
    WallClock::time_point start{};
    size_t sent = 0;
};

struct LoopHost : pc::Host {
    explicit LoopHost(realtime::Loop& loop) : loop(loop) {}
    void yield(pc::Machine& machine) override { loop.yield(machine); }
    uint64_t deadline() const override { return loop.deadline(); }
    void speaker(const pc::SpeakerEvent& event) override { loop.tone(event); }
    realtime::Loop& loop;
};

// Busy-waits two virtual seconds, as the game's menu does.
int two_seconds(int, char**) {
    pc::delay(2000);
    return 0;
}

TEST(Loop, VirtualTimeIsSleptFramesComeAtTheirRateAndTheSoundIsFed) {
    FakePlatform platform;
    FakeDevice device;
    device.platform = &platform;
    realtime::Loop loop(platform, &device, {60, {}, 18});
    platform.loop = &loop;
    LoopHost host(loop);
    pc::Machine machine(&host);
    ASSERT_EQ(machine.run(two_seconds, {"test"}), 0);
    // Nothing but sleeping moves the fake wall clock: the machine slept its two seconds,
    // give or take the last look's share.
    EXPECT_GE(platform.slept, 2s - 20ms);
    EXPECT_LE(platform.slept, 2s);
    EXPECT_NEAR(platform.frames, 120, 1);
    // The queue's target of silence went out first, then every sample up to the last look,
    // resampled by half a per cent at the most.
    double slept = std::chrono::duration<double>(platform.slept).count();
    EXPECT_NEAR(double(device.sent), (0.018 + slept) * audio::SampleRate,
                0.005 * slept * audio::SampleRate);
}

TEST(Loop, AKeyTappedBetweenTwoLooksIsHeldAndDeliveredOnAWholeMillisecond) {
    FakePlatform platform;
    realtime::Loop loop(platform, nullptr, {60, {}, 18});
    platform.loop = &loop;
    platform.press_at = pc::cost::ClocksPerSecond / 2;
    struct Heard : keys::KeyListener {
        void key(const keys::TimedKey& key) override { keys.push_back(key); }
        std::vector<keys::TimedKey> keys;
    } heard;
    loop.listen(&heard);
    LoopHost host(loop);
    pc::Machine machine(&host);
    ASSERT_EQ(machine.run(two_seconds, {"test"}), 0);
    ASSERT_EQ(heard.keys.size(), 2u);
    EXPECT_TRUE(heard.keys[0].down);
    EXPECT_GE(heard.keys[0].milliseconds, 500u);
    EXPECT_LE(heard.keys[0].milliseconds, 520u);
    // Let go at once, it went up a minimum hold later.
    EXPECT_GE(heard.keys[1].milliseconds - heard.keys[0].milliseconds, 50u);
    EXPECT_LE(heard.keys[1].milliseconds - heard.keys[0].milliseconds, 50u + 17u);
}

// A sound card that can drop what it holds, recording every sample it was sent.
struct ClearingDevice : FakeDevice {
    void send(const float* samples, size_t count) override {
        FakeDevice::send(samples, count);
        heard.insert(heard.end(), samples, samples + count);
    }
    std::optional<size_t> clear() override {
        size_t dropped = size_t(queued_samples());
        sent -= dropped;
        return dropped;
    }
    std::vector<float> heard;
};

// Sounds a tone for a virtual second.
int one_second_tone(int, char**) {
    pc::sound(440);
    pc::delay(1000);
    pc::nosound();
    return 0;
}

TEST(Loop, AFrozenMachineStandsStillAndItsSoundFadesOutAndBackIn) {
    FakePlatform platform;
    ClearingDevice device;
    device.platform = &platform;
    realtime::Loop loop(platform, &device, {60, {}, 18});
    platform.loop = &loop;
    // Half a second in, the host is put aside for five seconds of wall time.
    uint64_t frozen_at = 0;
    WallClock::time_point thaw_at{};
    int looks_frozen = 0;
    LoopHost host(loop);
    platform.on_pump = [&](pc::Machine& machine) {
        if (!loop.frozen() && frozen_at == 0 && machine.clock() >= pc::cost::ClocksPerSecond / 2) {
            frozen_at = machine.clock();
            thaw_at = platform.wall + 5s;
            loop.set_frozen(true);
        } else if (loop.frozen()) {
            looks_frozen++;
            EXPECT_EQ(machine.clock(), frozen_at);
            if (platform.wall >= thaw_at) loop.set_frozen(false);
        }
    };
    pc::Machine machine(&host);
    ASSERT_EQ(machine.run(one_second_tone, {"test"}), 0);
    EXPECT_GT(looks_frozen, 90);
    // The five seconds stood still are slept on top of the second of virtual time.
    EXPECT_GE(platform.slept, 6s - 40ms);
    EXPECT_LE(platform.slept, 6s + 60ms);
    // Where the sound stops and starts again, the samples change no more than a fifth of the
    // tone's own largest step: the sound went out and came back in by ramps.
    auto largest_step = [&](size_t from, size_t to) {
        float step = 0;
        for (size_t i = from + 1; i < to; i++)
            step = std::max(step, std::abs(device.heard[i] - device.heard[i - 1]));
        return step;
    };
    size_t last = device.heard.size();
    while (last > 0 && device.heard[last - 1] == 0) last--;
    size_t cut = 0, back = 0;
    for (size_t i = audio::SampleRate / 10; i < last && !back; i++) {
        if (!cut && device.heard[i] == 0 && device.heard[i + 1] == 0) cut = i;
        if (cut && device.heard[i] != 0) back = i;
    }
    ASSERT_TRUE(cut && back);
    float tone = largest_step(audio::SampleRate / 10, audio::SampleRate / 3);
    EXPECT_GT(tone, 0.01f);
    EXPECT_LT(largest_step(cut - 100, cut + 2), tone / 5) << tone;
    EXPECT_LT(largest_step(back - 2, back + 100), tone / 5) << tone;
}

TEST(Loop, TheVolumeScalesTheSoundAfterARamp) {
    FakePlatform platform;
    ClearingDevice device;
    device.platform = &platform;
    realtime::Loop loop(platform, &device, {60, {}, 18});
    loop.set_volume(0.25);
    LoopHost host(loop);
    pc::Machine machine(&host);
    ASSERT_EQ(machine.run(one_second_tone, {"test"}), 0);
    float early = 0, late = 0;
    size_t half = device.heard.size() / 2;
    for (size_t i = 0; i < half; i++) early = std::max(early, std::abs(device.heard[i]));
    for (size_t i = half; i < device.heard.size(); i++)
        late = std::max(late, std::abs(device.heard[i]));
    EXPECT_GT(late, 0.01f);
    EXPECT_LE(late, early);
    EXPECT_EQ(loop.volume(), 0.25);
}

} // namespace
