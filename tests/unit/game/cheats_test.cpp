/*
 * Feeds cheat codes to HANDLE_CHEAT_KEYS one character a frame and checks the flags, pitch,
 * palette, echo and fast exit that result. A frame marks a key as down in the shared key table,
 * and the test host lets it go while the echo is on the screen, so the next frame starts with that
 * key up. Typed characters live in SharedState and CheatLength, not in CheatState, so a code begun
 * with one state can be finished with another. World resets the game state before each test.
 */
#include "game/cheats.h"

#include "game_fixture.h"
#include "machine/music.h"
#include "machine/timing.h"

namespace {

using namespace game_test;

// Relies on key indices running downwards: 'c' gives KeyA - 2 and '3' gives Key1 - 2. '0' needs
// its own case because it does not lie before '1' in that order. Only lower-case letters and
// digits may be passed.
Key KEY_OF(char C) {
    if (C >= 'a' && C <= 'z') return static_cast<Key>(KeyA - (C - 'a'));
    return C == '0' ? Key0 : static_cast<Key>(Key1 - (C - '1'));
}

struct CheatFixture : testing::Test {
    // The pitch is a global outside CheatState, so a value left by an earlier test would shift the
    // expected results.
    CheatFixture() { PitchFactor = 1; }
    // One frame per character, each key held until its echo shows.
    void TYPE(CheatState& Cheats, const char* Text, int16_t ExitShown = 0) {
        for (const char* C = Text; *C; C++) {
            // The host clears this entry during the echo; without that the key would still be down
            // in the next frame.
            SharedState.KeyTable[KEY_OF(*C)] = 0x80;
            FRAME(Cheats, ExitShown);
        }
    }
    void FRAME(CheatState& Cheats, int16_t ExitShown = 0) {
        HANDLE_CHEAT_KEYS(Cheats, ExitShown, W.Pattern.data(), W.Font.Object());
    }
    std::string BUFFER() const { return std::string(SharedState.CheatBuffer, CheatLength); }
    World W;
};

struct CodeCase {
    const char* Before; // typed in an earlier game
    const char* Typed;
    CheatState Expected;
    int16_t Pitch;
};

class Codes : public CheatFixture, public testing::WithParamInterface<CodeCase> {};

TEST_P(Codes, ActWhereverTheyStandAndAcrossGames) {
    const CodeCase& Case = GetParam();
    // The flags this state collects are dropped, but its characters stay in the shared buffer.
    // After "qxne" here, "kt" alone sets NextSector in the second state.
    CheatState Earlier{};
    TYPE(Earlier, Case.Before);
    CheatState Cheats{};
    TYPE(Cheats, Case.Typed);
    EXPECT_EQ(Cheats.Immortal, Case.Expected.Immortal);
    EXPECT_EQ(Cheats.NextSector, Case.Expected.NextSector);
    EXPECT_EQ(Cheats.ClockStopped, Case.Expected.ClockStopped);
    EXPECT_EQ(Cheats.WalkThroughWalls, Case.Expected.WalkThroughWalls);
    EXPECT_EQ(PitchFactor, Case.Pitch);
    EXPECT_EQ(CheatLength, 0);
    // A completed code wipes the whole buffer, not just its length, and every row of the table
    // ends with a completed code.
    for (int I = 0; I < CheatBufferLength; I++) ASSERT_EQ(SharedState.CheatBuffer[I], 0);
}

// Typing "qxvoz" twice switches the flag on and off again, while "qxhi" adds up: the pitch goes
// from 1 to 2 to 3. Characters in front of a code, such as "a" or the broken start "qx7", do not
// spoil it.
INSTANTIATE_TEST_SUITE_P(
    Table, Codes,
    testing::Values(CodeCase{"", "qxvoz", {1, 0, 0, 0}, 1}, CodeCase{"", "qxnekt", {0, 1, 0, 0}, 1},
                    CodeCase{"", "qxtiker", {0, 0, 1, 0}, 1},
                    CodeCase{"", "qxwall", {0, 0, 0, 1}, 1}, CodeCase{"", "qxhi", {}, 2},
                    CodeCase{"", "qxlows", {}, 0}, CodeCase{"", "qxhue", {}, 1},
                    CodeCase{"", "aqxwall", {0, 0, 0, 1}, 1},
                    CodeCase{"", "qx7qxvoz", {1, 0, 0, 0}, 1}, CodeCase{"", "qxvozqxvoz", {}, 1},
                    CodeCase{"", "qxhiqxhi", {}, 3}, CodeCase{"qxne", "kt", {0, 1, 0, 0}, 1},
                    CodeCase{"abcqxt", "iker", {0, 0, 1, 0}, 1}));

TEST_F(CheatFixture, HueTurnsTheDacIntoABlueRamp) {
    CheatState Cheats{};
    TYPE(Cheats, "qxhue");
    pc::Display Shown = W.Machine.display();
    for (int N = 0; N < 256; N++) {
        EXPECT_EQ(Shown.dac[N][0], 0);
        EXPECT_EQ(Shown.dac[N][1], 0);
        // A DAC level has 6 bits, so 256 entries share 64 blues: entries 0 to 3 get 0 and entry
        // 255 gets 63.
        EXPECT_EQ(Shown.dac[N][2], N / 4);
    }
}

TEST_F(CheatFixture, NearMissDoesNothingAndKeepsTheCharacters) {
    CheatState Cheats{};
    // Only the last letter differs from "qxtiker", so the match has to fail at the final
    // character.
    TYPE(Cheats, "qxtiket");
    EXPECT_EQ(Cheats.ClockStopped, 0);
    EXPECT_EQ(BUFFER(), "qxtiket");
    FRAME(Cheats);
    EXPECT_EQ(BUFFER(), "qxtiket") << "a frame without a key types nothing";
}

TEST_F(CheatFixture, The81stCharacterGoesToPositionZero) {
    CheatState Cheats{};
    std::string Eighty(80, 'b');
    TYPE(Cheats, Eighty.c_str());
    EXPECT_EQ(CheatLength, 80);
    // With 80 characters stored there is no room to append, so the buffer is cleared and 'q'
    // starts a new line at index 0. The zeros checked at 1 and 80 show that no old 'b' remains.
    TYPE(Cheats, "q");
    EXPECT_EQ(CheatLength, 1);
    EXPECT_EQ(SharedState.CheatBuffer[0], 'q');
    EXPECT_EQ(SharedState.CheatBuffer[1], 0);
    EXPECT_EQ(SharedState.CheatBuffer[80], 0);
    // The wrapped 'q' joins these letters into "qxwall", so a code may begin right at the wrap.
    TYPE(Cheats, "xwall");
    EXPECT_EQ(Cheats.WalkThroughWalls, 1);
}

TEST_F(CheatFixture, TwoLettersHeldAreTakenInAlphabeticalOrder) {
    CheatState Cheats{};
    SharedState.KeyTable[KeyZ] = 0x80;
    SharedState.KeyTable[KeyB] = 0x80;
    SharedState.KeyTable[Key1] = 0x80;
    // Only B goes up during the echo. Z and 1 stay down and wait for later frames, since one frame
    // takes one character, letters before digits.
    W.Host.Release = {KeyB};
    FRAME(Cheats);
    EXPECT_EQ(BUFFER(), "b");
    W.Host.Release = {KeyZ};
    FRAME(Cheats);
    EXPECT_EQ(BUFFER(), "bz");
    W.Host.Release = {Key1};
    FRAME(Cheats);
    EXPECT_EQ(BUFFER(), "bz1");
}

TEST_F(CheatFixture, MTypesNothing) {
    CheatState Cheats{};
    SharedState.KeyTable[KeyM] = 0x80;
    FRAME(Cheats);
    EXPECT_EQ(CheatLength, 0);
    // An echo would have made the host clear this entry, so a value still at 0x80 also shows that
    // M was not echoed.
    EXPECT_EQ(SharedState.KeyTable[KeyM], 0x80) << "no wait for M to go up";
}

TEST_F(CheatFixture, EchoShowsWhileHeldAndHidesTheExitMessage) {
    const uint8_t* Screen = pc::video_memory();
    auto PIXEL = [&](int X) { return Screen[1 * 320 + X]; };
    CheatState Cheats{};
    std::vector<uint8_t> DuringEcho;
    // Samples row 1 during the echo: x 120 lies in the echoed text and x 100 in the exit message.
    // Colour 9 is the fill of World's pattern.
    W.Host.OnEcho = [&] { DuringEcho = {PIXEL(100), PIXEL(120)}; };
    TYPE(Cheats, "q");
    EXPECT_EQ(DuringEcho, (std::vector<uint8_t>{0, 9}));
    EXPECT_EQ(PIXEL(120), 0);
    EXPECT_EQ(KeyEchoToggle, 0);

    FLASH_EXIT_MESSAGE(W.Pattern.data(), W.Font.Object());
    ASSERT_EQ(PIXEL(100), 9);
    // ExitShown is 1 because the message is already up. The handler has to take it away for the
    // echo and then restore it.
    TYPE(Cheats, "x", 1);
    EXPECT_EQ(DuringEcho, (std::vector<uint8_t>{0, 9}));
    EXPECT_EQ(PIXEL(100), 9) << "the exit message is back";
    EXPECT_EQ(FlashToggle, 1);
}

// Quits while the music plays, as it does in a game.
void QUIT_WITH_EXIT_MESSAGE(int, char**) {
    // Static, so the pointer kept in SharedState stays valid however this function is left.
    static int16_t Notes[NoteBufferLength] = {2000, 1800};
    SharedState.NoteBuffer = Notes;
    NoteCount = 2;
    KEYBOARD_INSTALL();
    // Must be read before the new vector is set, or MUSIC_TICK would be saved as its own
    // predecessor.
    SharedState.OldTimerVector = READ_VECTOR(0x1C);
    SET_VECTOR(0x1C, MUSIC_TICK);
    WAIT_MS(300);
    CheatState Cheats{};
    Animation Font(63, 1, 5, 7);
    uint8_t Pattern[88] = {};
    for (const char* C = "qxquit"; *C; C++) {
        SharedState.KeyTable[KEY_OF(*C)] = 0x80;
        HANDLE_CHEAT_KEYS(Cheats, 1, Pattern, Font.Object());
    }
    // Reached only if the handler returns after the final 't'.
    ADD_FAILURE() << "the fast exit returned";
}

TEST_F(CheatFixture, QuitEndsTheProgramAtOnce) {
    pc::Handler TimerAtLine = nullptr, KeyboardAtLine = nullptr;
    // The vectors are sampled at the moment of output, because a look after the run could not tell
    // whether they were restored before the line was written.
    W.Host.OnOutput = [&] {
        TimerAtLine = W.Machine.vector(0x1C);
        KeyboardAtLine = W.Machine.vector(0x09);
    };
    int Status = W.Machine.run(
        [](int Count, char** Arguments) {
            QUIT_WITH_EXIT_MESSAGE(Count, Arguments);
            // A normal return gives status 1, so the expected 0 can only come from the fast exit.
            return 1;
        },
        {"zumbrak"});
    EXPECT_EQ(Status, 0);
    EXPECT_EQ(W.Machine.display().mode, 0x03);
    EXPECT_EQ(W.Host.Output, "\u2261 Fast exit [CHEAT CODE]\n");
    EXPECT_NE(KeyboardAtLine, KEYBOARD_HANDLER) << "both vectors are back before the line";
    EXPECT_NE(TimerAtLine, MUSIC_TICK);
    // Bits 0 and 1 of port 61h gate the timer and the speaker, and both have to be clear.
    EXPECT_EQ(W.Machine.pit.port61() & 3, 0) << "the speaker is off";
    int Notes = 0;
    // An event of 0 hertz is silence and does not count as a note.
    for (const pc::SpeakerEvent& Event : W.Machine.speaker_log()) Notes += Event.hertz != 0;
    EXPECT_GE(Notes, 2) << "the music played until the cheat";
}

} // namespace
