// Keys to set-1 bytes, one byte per IRQ1, the typematic repeat and the BIOS's characters.
#include <gtest/gtest.h>

#include <vector>

#include "pc/costs.h"
#include "pc/keys.h"
#include "pc/machine.h"

namespace {

// One interrupt as the handler saw it. The braces fill the fields left to right, so the clock is
// read before port 60h.
struct Received {
    uint64_t clock;
    uint8_t byte;
};
// These live outside the fixture because the handler is a plain function without an object; they
// outlast each test, so SetUp has to empty them.
std::vector<Received> Bytes;
int Calls = 0;

void recording_keyboard() {
    Calls++;
    Bytes.push_back({pc::Machine::current().clock(), pc::inp(0x60)});
    // The end of interrupt lets the next byte in; without it the recording would stop after one.
    pc::outp(0x20, 0x20);
}

struct KeyboardTest : ::testing::Test {
    void SetUp() override {
        Bytes.clear();
        Calls = 0;
    }
    // Tests that skip this call run on the machine's own BIOS routine instead.
    void install() { pc::setvect(0x09, recording_keyboard); }
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> b;
        for (const Received& r : Bytes) b.push_back(r.byte);
        return b;
    }
    pc::Machine machine;
};

constexpr pc::KeyCode A = pc::key("A"), GreyUp = pc::key("GreyUp"), Keypad8 = pc::key("Keypad8");
constexpr pc::KeyCode LShift = pc::key("LShift"), NumLock = pc::key("NumLock"), F1 = pc::key("F1");
constexpr pc::KeyCode Enter = pc::key("Enter");

TEST_F(KeyboardTest, BytesArriveOnePerInterruptInOrder) {
    install();
    machine.keyboard.press(GreyUp);
    machine.keyboard.release(GreyUp);
    machine.keyboard.press(pc::KeyPauseCode);
    // The release adds nothing: Pause sends all six bytes at its press, as the repeat test below
    // shows with a press alone.
    machine.keyboard.release(pc::KeyPauseCode);
    pc::spend(10);
    // A break is the make with bit 7 set and the same prefix: 48h becomes C8h, 1Dh becomes 9Dh.
    EXPECT_EQ(bytes(),
              (std::vector<uint8_t>{0xE0, 0x48, 0xE0, 0xC8, 0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}));
    EXPECT_EQ(Calls, 10);
}

TEST_F(KeyboardTest, WithoutEndOfInterruptNoFurtherByteArrives) {
    pc::setvect(0x09, [] { Bytes.push_back({0, pc::inp(0x60)}); });
    machine.keyboard.press(GreyUp);
    pc::spend(100);
    EXPECT_EQ(Bytes.size(), 1u);
    // The second byte, 48h, comes during this write itself; no time is spent between it and the
    // check.
    pc::outp(0x20, 0x20);
    EXPECT_EQ(Bytes.size(), 2u);
}

TEST_F(KeyboardTest, TheLastKeyHeldRepeatsAfterHalfASecondThirtyTimesASecond) {
    install();
    pc::spend(1000);
    uint64_t down = machine.clock();
    machine.keyboard.press(A);
    machine.keyboard.press(A); // the host's own repeat changes nothing
    while (machine.clock() < down + pc::cost::ClocksPerSecond - 200) pc::spend(100);
    machine.keyboard.release(A);
    pc::spend(10);
    // One make, 15 repeats and one break. The repeats fall at 1/2 s + n/30 s; n = 14 gives 0.967
    // s, and the sixteenth would be due at one second, which the loop stops just short of.
    ASSERT_EQ(Bytes.size(), 1 + 15 + 1u);
    EXPECT_EQ(Bytes[1].clock, down + pc::Keyboard::RepeatDelay);
    // Starts at the second repeat, since the first follows the longer delay, and leaves out the
    // break at the end.
    for (size_t i = 2; i + 1 < Bytes.size(); i++) {
        EXPECT_EQ(Bytes[i].byte, 0x1E);
        EXPECT_EQ(Bytes[i].clock - Bytes[i - 1].clock, pc::Keyboard::RepeatInterval);
    }
    EXPECT_EQ(Bytes.back().byte, 0x9E);
}

TEST_F(KeyboardTest, PauseNeverRepeatsAndGreyKeysRepeatWithTheirPrefix) {
    install();
    machine.keyboard.press(pc::KeyPauseCode);
    pc::delay(1000);
    EXPECT_EQ(Bytes.size(), 6u);
    Bytes.clear();
    machine.keyboard.press(GreyUp);
    // The arrow is sent at 0, 500 and 533 ms; the next repeat would be due at 567 ms.
    pc::delay(550);
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{0xE0, 0x48, 0xE0, 0x48, 0xE0, 0x48}));
}

TEST_F(KeyboardTest, ReleaseAllSendsTheBreakOfEveryHeldKey) {
    install();
    machine.keyboard.press(A);
    machine.keyboard.press(GreyUp);
    machine.keyboard.release_all();
    pc::spend(10);
    // The arrow, pressed last, goes up before A.
    EXPECT_EQ(bytes(), (std::vector<uint8_t>{0x1E, 0xE0, 0x48, 0xE0, 0xC8, 0x9E}));
    EXPECT_FALSE(machine.keyboard.held(A));
}

TEST_F(KeyboardTest, TheBiosRoutineMakesCharactersWithAUsLayout) {
    struct Case {
        std::vector<pc::KeyCode> down; // pressed in order, released in reverse
        uint16_t key;                  // scan << 8 | ASCII
    } cases[] = {
        {{A}, 0x1E61},  {{LShift, A}, 0x1E41}, {{GreyUp}, 0x4800},    {{Keypad8}, 0x4800},
        {{F1}, 0x3B00}, {{Enter}, 0x1C0D},     {{{0, 0x0C}}, 0x0C2D}, {{LShift, {0, 0x02}}, 0x0221},
    };
    // A new machine for each case keeps shift state and waiting keys from leaking into the next
    // one.
    for (const Case& c : cases) {
        pc::Machine m;
        for (pc::KeyCode k : c.down) m.keyboard.press(k);
        for (auto k = c.down.rbegin(); k != c.down.rend(); ++k) m.keyboard.release(*k);
        pc::spend(10);
        ASSERT_TRUE(m.bios.key_waiting());
        EXPECT_EQ(m.bios.take_key(), c.key);
        // One key per case: neither the shift key nor the releases leave an entry.
        EXPECT_FALSE(m.bios.key_waiting());
    }
}

TEST_F(KeyboardTest, NumLockTurnsTheKeypadIntoDigitsAndPauseTypesNothing) {
    machine.keyboard.press(NumLock);
    machine.keyboard.release(NumLock);
    machine.keyboard.press(Keypad8);
    machine.keyboard.release(Keypad8);
    machine.keyboard.press(pc::KeyPauseCode);
    pc::spend(10);
    // Scan 48h with the digit 8 (38h); without NumLock the same key gives 4800h.
    EXPECT_EQ(machine.bios.take_key(), 0x4838);
    EXPECT_FALSE(machine.bios.key_waiting());
    // Pause's bytes contain 45h, which is NumLock's make code when it has no E1h prefix. Bit 5
    // still set shows that Pause did not toggle the lock.
    EXPECT_EQ(machine.bios.peekb(pc::BiosShiftState) & 0x20, 0x20);
}

TEST_F(KeyboardTest, TheTypeAheadBufferHoldsFifteenKeys) {
    for (int i = 0; i < 20; i++) {
        machine.keyboard.press(A);
        // Without the release the next press would count as the host's repeat and send nothing.
        machine.keyboard.release(A);
    }
    pc::spend(10);
    int n = 0;
    while (machine.bios.key_waiting()) {
        machine.bios.take_key();
        n++;
    }
    // Five of the 20 keys are dropped.
    EXPECT_EQ(n, 15);
}

} // namespace
