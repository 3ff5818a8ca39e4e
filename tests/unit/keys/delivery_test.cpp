// Keys reach the emulated keyboard on whole virtual milliseconds, are told to a listener as
// the keyboard gets them, and a replay's keys stand in for the host's.
#include <gtest/gtest.h>

#include <vector>

#include "host/keys/delivery.h"
#include "pc/costs.h"
#include "pc/machine.h"

namespace {

using Bytes = std::vector<uint8_t>;
// A prefix, 0 for none, and a scan code. A release sends the code with bit 7 set, 39h as B9h, and
// a prefix goes out before the code both times.
constexpr pc::KeyCode Space{0, 0x39}, GreyUp{0xE0, 0x48}, Esc{0, 0x01};

// Rounds down, as the delivery is expected to: at 1193.182 clocks a millisecond, 1 ms is clock
// 1193 and 3 ms is 3579.
uint64_t clock_of(uint64_t milliseconds) {
    return milliseconds * pc::cost::ClocksPerSecond / 1000;
}

// Takes only the bytes due by the machine's own clock, which the tests don't advance, so a key's
// bytes have to be due as soon as it is delivered. Bytes taken once don't show up in the next
// call.
Bytes sent(pc::Machine& machine) {
    Bytes bytes;
    while (machine.keyboard.next_due() <= machine.clock())
        bytes.push_back(machine.keyboard.take_byte());
    return bytes;
}

struct Heard : keys::KeyListener {
    void key(const keys::TimedKey& key) override { keys.push_back(key); }
    std::vector<keys::TimedKey> keys;
};

TEST(KeyDelivery, KeysWaitForTheNextWholeMillisecond) {
    pc::Machine machine;
    keys::KeyDelivery delivery(machine.keyboard);
    Heard heard;
    delivery.listen(&heard);
    // With no key waiting, due() is later than any clock.
    EXPECT_EQ(delivery.due(), UINT64_MAX);
    delivery.press(Space, clock_of(1)); // on a millisecond: handed over there
    // One clock too late for millisecond 1, so it waits for millisecond 2.
    delivery.release(Space, clock_of(1) + 1);
    delivery.press(GreyUp, clock_of(3) - 1);
    EXPECT_EQ(delivery.due(), clock_of(1));
    delivery.deliver(clock_of(1));
    EXPECT_EQ(sent(machine), Bytes{0x39});
    EXPECT_EQ(delivery.due(), clock_of(2));
    delivery.deliver(clock_of(2) - 1);
    EXPECT_EQ(sent(machine), Bytes{});
    delivery.deliver(clock_of(3));
    EXPECT_EQ(sent(machine), (Bytes{0xB9, 0xE0, 0x48}));
    ASSERT_EQ(heard.keys.size(), 3u);
    // The listener is told the millisecond of the handover, not the clock of the press.
    EXPECT_EQ(heard.keys[0].milliseconds, 1u);
    EXPECT_EQ(heard.keys[1].milliseconds, 2u);
    EXPECT_EQ(heard.keys[2].milliseconds, 3u);
    EXPECT_FALSE(heard.keys[1].down);
}

TEST(KeyDelivery, ReleasingEverythingCoversKeysStillWaiting) {
    pc::Machine machine;
    keys::KeyDelivery delivery(machine.keyboard);
    delivery.press(Space, 0);
    delivery.deliver(0);
    delivery.press(GreyUp, 5); // not handed over yet
    // The waiting press isn't dropped: it still goes out ahead of both releases, so no key is left
    // held.
    delivery.release_all(6);
    delivery.deliver(UINT64_MAX);
    EXPECT_EQ(sent(machine), (Bytes{0x39, 0xE0, 0x48, 0xB9, 0xE0, 0xC8}));
    EXPECT_FALSE(machine.keyboard.held(Space));
    EXPECT_FALSE(machine.keyboard.held(GreyUp));
}

TEST(KeyDelivery, AReplaysKeysStandInForTheHosts) {
    pc::Machine machine;
    keys::KeyDelivery delivery(machine.keyboard);
    Heard heard;
    delivery.listen(&heard);
    // Hands out its keys in order, then nullopt to say that there are no more.
    struct Replay : keys::KeySource {
        std::optional<keys::TimedKey> next() override {
            if (keys.empty()) return std::nullopt;
            keys::TimedKey key = keys.front();
            keys.erase(keys.begin());
            return key;
        }
        std::vector<keys::TimedKey> keys{{7, Space, true}, {67, Space, false}};
    } replay;
    delivery.replay(&replay);
    // The host's key is dropped while a replay is set: its code 01h is missing from the bytes
    // below, and due() follows the replay's first key at 7 ms.
    delivery.press(Esc, 0);
    EXPECT_EQ(delivery.due(), clock_of(7));
    delivery.deliver(UINT64_MAX);
    EXPECT_EQ(sent(machine), (Bytes{0x39, 0xB9}));
    EXPECT_EQ(heard.keys.size(), 2u);
}

} // namespace
