// A key on its way to the emulated keyboard is held for its minimum, the host's repeats
// are dropped, and losing the focus lets every key up.
#include <gtest/gtest.h>

#include <vector>

#include "host/keys/hold.h"
#include "pc/machine.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint64_t Hold = keys::KeyHold::MinimumHold;
constexpr pc::KeyCode Space{0, 0x39}, A{0, 0x1E}, LShift{0, 0x2A}, GreyLeft{0xE0, 0x4B};

// What the keyboard has sent since the last look.
Bytes sent(pc::Machine& machine) {
    Bytes bytes;
    while (machine.keyboard.next_due() <= machine.clock())
        bytes.push_back(machine.keyboard.take_byte());
    return bytes;
}

TEST(KeyHold, AQuickTapIsHeldForItsMinimumAndRepeatsAreDropped) {
    pc::Machine machine;
    keys::KeyboardSink board(machine.keyboard);
    keys::KeyHold hold(board);
    hold.press(Space, 1000);
    hold.press(Space, 1005); // the host's own repeat
    hold.release(Space, 1010);
    EXPECT_EQ(sent(machine), Bytes{0x39});
    hold.release_due(1000 + Hold - 1);
    EXPECT_EQ(sent(machine), Bytes{});
    hold.release_due(1000 + Hold);
    EXPECT_EQ(sent(machine), Bytes{0xB9});
    // Held longer than its minimum: it goes up at once.
    hold.press(GreyLeft, 2000);
    hold.release(GreyLeft, 2000 + Hold);
    EXPECT_EQ(sent(machine), (Bytes{0xE0, 0x4B, 0xE0, 0xCB}));
    // Pressed again while its release waits: the release goes out first.
    hold.press(A, 4000000);
    hold.release(A, 4000001);
    hold.press(A, 4000002);
    EXPECT_EQ(sent(machine), (Bytes{0x1E, 0x9E, 0x1E}));
    EXPECT_TRUE(machine.keyboard.held(A));
}

TEST(KeyHold, LosingTheFocusLetsEveryKeyUpAndForgetsWaitingReleases) {
    pc::Machine machine;
    keys::KeyboardSink board(machine.keyboard);
    keys::KeyHold hold(board);
    hold.press(GreyLeft, 0);
    hold.press(LShift, 0);
    hold.release(LShift, 1);
    hold.release_all(2);
    EXPECT_FALSE(machine.keyboard.held(GreyLeft));
    EXPECT_FALSE(machine.keyboard.held(LShift));
    sent(machine);
    // Nothing waits any more, and keys coming up later in the host send nothing.
    hold.release_due(Hold);
    hold.release(GreyLeft, Hold);
    EXPECT_EQ(sent(machine), Bytes{});
}

} // namespace
