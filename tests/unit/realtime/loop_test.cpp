// The real-time loop on a platform whose wall clock moves only when the loop sleeps: a
// machine that runs ahead sleeps exactly as long as its virtual time, frames come at the
// display's rate, the sound device is kept fed, and keys reach the PC on whole
// milliseconds after their minimum hold.
#include <gtest/gtest.h>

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
        if (press_at && machine.clock() >= press_at) {
            loop->keys().press(Space, machine.clock());
            loop->keys().release(Space, machine.clock());
            press_at = 0;
        }
    }
    void present(const pc::Display&) override { frames++; }
    WallClock::time_point now() override { return wall; }

    realtime::Loop* loop = nullptr;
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

} // namespace
