/*
 * Checks how keyboard bytes become flags in the shared key table, and how the game's handler takes
 * over interrupt 9 and gives it back. Some tests feed bytes straight to the decoder; others press
 * keys on the simulated keyboard, let time pass and then read the flags. Letters and arrows are
 * set while held, whereas Esc and Pause flip on each make byte. The key table is global and
 * outlives a test, so the setup resets it and the teardown removes the handler.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/keyboard.h"
#include "main.h"
#include "pc/keys.h"
#include "pc/machine.h"

namespace {

// These name keys on the simulated keyboard; KeyA and its like are indexes into the key table.
constexpr pc::KeyCode KeyCodeA = pc::key("A");
constexpr pc::KeyCode KeyCodeB = pc::key("B");
constexpr pc::KeyCode KeyCodeEsc = pc::key("Esc");
constexpr pc::KeyCode KeyCodeGreyUp = pc::key("GreyUp");

class Keys : public ::testing::Test {
  protected:
    void SetUp() override {
        RESET_GAME_STATE();
        // Taken before any install, as the reference for what a removal must restore.
        BiosHandler = Machine.vector(0x09);
    }
    // Also runs after a failed assertion. Removing a handler that was not installed does nothing,
    // so tests need not keep count.
    void TearDown() override { KEYBOARD_REMOVE(); }
    // Lets the keyboard's bytes arrive.
    void Settle() {
        // A press does not set a flag by itself: machine time must pass before the interrupt is
        // served, so tests call this before reading.
        for (int I = 0; I < 50; I++) pc::spend(100);
    }
    // Bypasses ports and interrupts and needs no installed handler.
    void Feed(const std::vector<uint8_t>& Bytes) {
        for (uint8_t Byte : Bytes) KEY_BYTE(Byte);
    }
    // Used beside the check of the expected entry, to catch a byte that sets a second flag as
    // well.
    int FlagsSet() const {
        int Count = 0;
        for (uint8_t Flag : SharedState.KeyTable) Count += Flag != 0;
        return Count;
    }

    pc::Machine Machine;
    pc::Handler BiosHandler = nullptr;
};

struct ByteCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
    Key Entry; // KeyCount: no flag may be set
    uint8_t Flag;
};

TEST_F(Keys, ScanBytesSetTheKeyTable) {
    // A break byte is the make byte plus 0x80: 9E releases A. Esc ignores its break and flips on
    // each make, so three repeats give on, off, on. The Pause key's sequence contains 45, Num
    // Lock's make byte, and both flip KeyPause. The prefix E0 sets nothing, so grey Up and keypad
    // 8 share a flag.
    const ByteCase Cases[] = {
        {"A made", {0x1E}, KeyA, 0x80},
        {"A made and broken", {0x1E, 0x9E}, KeyA, 0x00},
        {"Shift and A", {0x2A, 0x1E}, KeyA, 0x80},
        {"digit 0", {0x0B}, Key0, 0x80},
        {"digit 9", {0x0A}, Key9, 0x80},
        {"Space", {0x39}, KeySpace, 0x80},
        {"Esc pressed and released", {0x01, 0x81}, KeyEsc, 0x80},
        {"Esc twice", {0x01, 0x81, 0x01, 0x81}, KeyEsc, 0x00},
        {"Esc repeating", {0x01, 0x01, 0x01}, KeyEsc, 0x80},
        {"Pause key", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, KeyPause, 0x80},
        {"Num Lock", {0x45, 0xC5}, KeyPause, 0x80},
        {"Pause then Num Lock", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5, 0x45, 0xC5}, KeyPause, 0},
        {"grey Up", {0xE0, 0x48}, KeyUp, 0x80},
        {"keypad 8", {0x48}, KeyUp, 0x80},
        {"grey Up released", {0xE0, 0x48, 0xE0, 0xC8}, KeyUp, 0x00},
        {"keypad 4", {0x4B}, KeyLeft, 0x80},
        {"keypad 6", {0x4D}, KeyRight, 0x80},
        {"keypad 2", {0x50}, KeyDown, 0x80},
        {"E0 alone", {0xE0}, KeyCount, 0},
        {"Enter", {0x1C, 0x9C}, KeyCount, 0},
        {"Backspace", {0x0E}, KeyCount, 0},
        {"F1", {0x3B}, KeyCount, 0},
        {"Left Shift", {0x2A}, KeyCount, 0},
        {"Right Shift", {0x36}, KeyCount, 0},
        {"comma", {0x33}, KeyCount, 0},
        {"minus", {0x0C}, KeyCount, 0},
    };
    for (const ByteCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Clears more than the flags: the toggles must start from off in each case.
        SharedState = SharedBlock{};
        Feed(Case.Bytes);
        if (Case.Entry == KeyCount) {
            EXPECT_EQ(FlagsSet(), 0);
        } else {
            EXPECT_EQ(SharedState.KeyTable[Case.Entry], Case.Flag);
            EXPECT_EQ(FlagsSet(), Case.Flag ? 1 : 0);
        }
    }
}

TEST_F(Keys, EveryLetterAndDigitHasItsOwnFlag) {
    // Make bytes in table order: digits 9 down to 1, then 0, then letters Z down to A. A reordered
    // Key enumeration needs the same order here.
    const uint8_t Makes[] = {0x0A, 0x09, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02,
                             0x0B, 0x2C, 0x15, 0x2D, 0x11, 0x2F, 0x16, 0x14, 0x1F,
                             0x13, 0x10, 0x19, 0x18, 0x31, 0x32, 0x26, 0x25, 0x24,
                             0x17, 0x23, 0x22, 0x21, 0x12, 0x20, 0x2E, 0x30, 0x1E};
    for (int Entry = 0; Entry < 36; Entry++) {
        SharedState = SharedBlock{};
        KEY_BYTE(Makes[Entry]);
        EXPECT_EQ(SharedState.KeyTable[Entry], 0x80) << Entry;
        EXPECT_EQ(FlagsSet(), 1) << Entry;
    }
}

TEST_F(Keys, HandlerReadsPort60AcknowledgesAndEndsTheInterrupt) {
    KEYBOARD_INSTALL();
    Machine.record_ports(true);
    Machine.keyboard.press(KeyCodeA);
    Settle();
    EXPECT_EQ(KEY_FLAG(KeyA), 0x80);
    // A copy, since the release further down adds to the machine's log.
    std::vector<pc::PortRecord> Log = Machine.ports();
    // At least five, because the log may go on after the handler's own accesses.
    ASSERT_GE(Log.size(), 5u);
    EXPECT_EQ(Log[0].port, 0x60);
    EXPECT_FALSE(Log[0].write);
    EXPECT_EQ(Log[1].port, 0x61);
    EXPECT_FALSE(Log[1].write);
    EXPECT_EQ(Log[2].port, 0x61);
    // The handler raises bit 7 of port 61h and then restores the value it read, which acknowledges
    // the byte to the keyboard and leaves the speaker bits alone.
    EXPECT_EQ(Log[2].value, Log[1].value | 0x80);
    EXPECT_EQ(Log[3].port, 0x61);
    EXPECT_EQ(Log[3].value, Log[1].value);
    // 20h to port 20h is the end of interrupt; without it the controller would hold back the next
    // keyboard interrupt.
    EXPECT_EQ(Log[4].port, 0x20);
    EXPECT_EQ(Log[4].value, 0x20);
    // The flag can clear just if a second interrupt arrives, so this also proves that the first
    // one was ended properly.
    Machine.keyboard.release(KeyCodeA);
    Settle();
    EXPECT_EQ(KEY_FLAG(KeyA), 0);
}

TEST_F(Keys, HeldEscFlipsOnEveryTypematicRepeat) {
    KEYBOARD_INSTALL();
    // Read before the press, as the repeat times count from it.
    uint64_t Pressed = Machine.clock();
    Machine.keyboard.press(KeyCodeEsc);
    Settle();
    EXPECT_EQ(KEY_FLAG(KeyEsc), 0x80);
    const uint64_t Repeats[] = {Pressed + pc::Keyboard::RepeatDelay,
                                Pressed + pc::Keyboard::RepeatDelay + pc::Keyboard::RepeatInterval};
    uint8_t Expected = 0x80;
    for (uint64_t Repeat : Repeats) {
        while (Machine.clock() < Repeat - 500) pc::spend(200);
        // Up to 500 clocks before the repeat the flag still has its old value; 500 clocks after it
        // the flag has flipped. The two checks pin the change to the repeat itself.
        EXPECT_EQ(KEY_FLAG(KeyEsc), Expected);
        while (Machine.clock() < Repeat + 500) pc::spend(200);
        Expected ^= 0x80;
        EXPECT_EQ(KEY_FLAG(KeyEsc), Expected);
    }
    Machine.keyboard.release(KeyCodeEsc);
    Settle();
    // Two repeats took the flag from 80 to 0 and back to 80, and the release leaves it there.
    EXPECT_EQ(KEY_FLAG(KeyEsc), Expected);
}

TEST_F(Keys, InstallClearsFlagsAndTheHeldShiftKeys) {
    Machine.keyboard.press(KeyCodeA);
    Settle();
    for (uint8_t& Flag : SharedState.KeyTable) Flag = 0x80;
    // 0x7F3E has bits 1 to 5 and 8 to 14 set. Bits 4 and 5, the Scroll Lock and Num Lock states,
    // must survive as 0x0030; the bits for held keys go.
    pc::bios_pokew(pc::BiosShiftState, 0x7F3E);
    KEYBOARD_INSTALL();
    EXPECT_EQ(FlagsSet(), 0);
    EXPECT_EQ(pc::bios_peekw(pc::BiosShiftState), 0x0030);
    EXPECT_EQ(Machine.vector(0x09), KEYBOARD_HANDLER);
}

TEST_F(Keys, ClearControlsLeavesLettersAndDigits) {
    for (uint8_t& Flag : SharedState.KeyTable) Flag = 0x80;
    KEYS_CLEAR_CONTROLS();
    for (Key Entry : {KeyLeft, KeyRight, KeyUp, KeyDown, KeyPause, KeySpace, KeyEsc}) {
        EXPECT_EQ(SharedState.KeyTable[Entry], 0) << int(Entry);
    }
    // Key9 to KeyA is the unbroken run of 36 digits and letters at the start of the table.
    for (int Entry = Key9; Entry <= KeyA; Entry++) EXPECT_EQ(SharedState.KeyTable[Entry], 0x80);
}

TEST_F(Keys, InstallAndRemoveAlternate) {
    KEYBOARD_REMOVE(); // never installed: nothing happens
    EXPECT_EQ(Machine.vector(0x09), BiosHandler);
    KEYBOARD_INSTALL();
    // A second install must not save the game's own handler as the old one, or the single removal
    // below would restore the wrong vector.
    KEYBOARD_INSTALL();
    KEYBOARD_REMOVE();
    EXPECT_EQ(Machine.vector(0x09), BiosHandler);
    KEYBOARD_REMOVE();
    EXPECT_EQ(Machine.vector(0x09), BiosHandler);
}

TEST_F(Keys, WhileInstalledNoKeyReachesTheConsole) {
    KEYBOARD_INSTALL();
    Machine.keyboard.press(KeyCodeA);
    Machine.keyboard.release(KeyCodeA);
    Settle();
    KEYBOARD_REMOVE();
    EXPECT_EQ(SharedState.KeyTable[KeyA], 0);
    // The BIOS handler did not see the bytes, so nothing waits in the console's buffer after the
    // removal.
    EXPECT_EQ(pc::kbhit(), 0);
    // The reverse direction: with the BIOS handler back, B arrives as a character and its flag
    // stays clear.
    Machine.keyboard.press(KeyCodeB);
    Machine.keyboard.release(KeyCodeB);
    Settle();
    ASSERT_NE(pc::kbhit(), 0);
    EXPECT_EQ(pc::getch(), 'b');
    EXPECT_EQ(SharedState.KeyTable[KeyB], 0);
}

TEST_F(Keys, AKeyHeldAcrossRemoveAndInstallReadsReleased) {
    KEYBOARD_INSTALL();
    Machine.keyboard.press(KeyCodeGreyUp);
    Settle();
    EXPECT_EQ(KEY_FLAG(KeyUp), 0x80);
    KEYBOARD_REMOVE();
    KEYBOARD_INSTALL();
    // Up has had no break byte; it reads released because installing clears the table.
    EXPECT_EQ(KEY_FLAG(KeyUp), 0);
}

} // namespace
