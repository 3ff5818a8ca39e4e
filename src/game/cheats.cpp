// Code words typed during play, and the echo of each typed key at the top of the screen.
#include "game/cheats.h"

#include "graphics/text.h"
#include "machine/console.h"
#include "machine/keyboard.h"
#include "machine/music.h"
#include "machine/timing.h"
#include "machine/vga.h"

int16_t CheatLength = 0;
int16_t KeyEchoToggle = 0;

namespace {

constexpr int16_t ExitMessageX = 100;
constexpr int16_t NoticeX = 120;
constexpr int16_t TopLineY = 1;

struct TypedKey {
    Key Entry;
    char Character; // what goes into the buffer; the echo shows it in capitals
};

// The keys that type, in the order in which they are looked at. M is missing: it toggles
// the music.
constexpr TypedKey TypedKeys[] = {
    {KeyA, 'a'}, {KeyB, 'b'}, {KeyC, 'c'}, {KeyD, 'd'}, {KeyE, 'e'}, {KeyF, 'f'}, {KeyG, 'g'},
    {KeyH, 'h'}, {KeyI, 'i'}, {KeyJ, 'j'}, {KeyK, 'k'}, {KeyL, 'l'}, {KeyN, 'n'}, {KeyO, 'o'},
    {KeyP, 'p'}, {KeyQ, 'q'}, {KeyR, 'r'}, {KeyS, 's'}, {KeyT, 't'}, {KeyU, 'u'}, {KeyV, 'v'},
    {KeyW, 'w'}, {KeyX, 'x'}, {KeyY, 'y'}, {KeyZ, 'z'}, {Key0, '0'}, {Key1, '1'}, {Key2, '2'},
    {Key3, '3'}, {Key4, '4'}, {Key5, '5'}, {Key6, '6'}, {Key7, '7'}, {Key8, '8'}, {Key9, '9'},
};

enum CheatAction { FlipImmortal, NextSector, FlipClock, FlipWalls, PitchUp, PitchDown, Hue, Quit };

struct CheatCode {
    const char* Word;
    CheatAction Action;
};

// No code is the beginning of another, so at most one matches at a position.
constexpr CheatCode Codes[] = {
    {"qxvoz", FlipImmortal}, {"qxnekt", NextSector}, {"qxtiker", FlipClock}, {"qxwall", FlipWalls},
    {"qxhi", PitchUp},       {"qxlows", PitchDown},  {"qxhue", Hue},         {"qxquit", Quit},
};

int16_t FLIP(int16_t Flag) {
    return Flag == 0 ? 1 : 0;
}

// The comparison stops at the first difference; the 0 behind the 80 characters differs
// from every code character, so it never reads past the buffer.
bool CODE_AT(int Position, const char* Word) {
    for (int I = 0; Word[I] != 0; I++) {
        if (SharedState.CheatBuffer[Position + I] != Word[I]) return false;
    }
    return true;
}

void RAMP_PALETTE() {
    for (int N = 0; N < 256; N++) {
        SET_DAC_COLOUR(static_cast<uint8_t>(N), 0, 0, static_cast<uint8_t>(N));
    }
}

void CARRY_OUT(CheatAction Action, CheatState& Cheats) {
    switch (Action) {
    case FlipImmortal: Cheats.Immortal = FLIP(Cheats.Immortal); break;
    case NextSector: Cheats.NextSector = 1; break;
    case FlipClock: Cheats.ClockStopped = FLIP(Cheats.ClockStopped); break;
    case FlipWalls: Cheats.WalkThroughWalls = FLIP(Cheats.WalkThroughWalls); break;
    case PitchUp: PitchFactor++; break;
    case PitchDown: PitchFactor--; break;
    case Hue: RAMP_PALETTE(); break;
    case Quit: FAST_EXIT();
    }
}

void SHOW_KEY_ECHO(char Character, int16_t ExitMessageShown, const uint8_t* Pattern,
                   AniObject Font) {
    char Text[8];
    pc::sprintf(Text, sizeof Text, "Key %c", Character);
    if (KeyEchoToggle) {
        KeyEchoToggle = 0;
        FLASH_NOTICE(Text, Pattern, Font);
        if (ExitMessageShown) FLASH_EXIT_MESSAGE(Pattern, Font);
    } else {
        KeyEchoToggle = 1;
        if (ExitMessageShown) FLASH_EXIT_MESSAGE(Pattern, Font);
        FLASH_NOTICE(Text, Pattern, Font);
    }
}

} // namespace

void HANDLE_CHEAT_KEYS(CheatState& Cheats, int16_t ExitMessageShown, const uint8_t* Pattern,
                       AniObject Font) {
    if (CheatLength >= CheatBufferLength) CheatLength = 0;
    for (const TypedKey& Typed : TypedKeys) {
        if (!KEY_FLAG(Typed.Entry)) continue;
        SharedState.CheatBuffer[CheatLength++] = Typed.Character;
        char Echo = Typed.Character >= 'a' ? static_cast<char>(Typed.Character - 'a' + 'A')
                                           : Typed.Character;
        SHOW_KEY_ECHO(Echo, ExitMessageShown, Pattern, Font);
        while (KEY_FLAG(Typed.Entry)) {
        }
        SHOW_KEY_ECHO(Echo, ExitMessageShown, Pattern, Font);
        break;
    }
    SharedState.CheatBuffer[CheatLength] = 0;
    for (int Position = 0; Position < CheatBufferLength; Position++) {
        if (SharedState.CheatBuffer[Position] == 0) continue; // no code holds a 0
        for (const CheatCode& Code : Codes) {
            if (!CODE_AT(Position, Code.Word)) continue;
            CARRY_OUT(Code.Action, Cheats);
            for (int I = 0; I < CheatBufferLength; I++) SharedState.CheatBuffer[I] = 0;
            CheatLength = 0;
        }
    }
}

void FLASH_EXIT_MESSAGE(const uint8_t* Pattern, AniObject Font) {
    FLASH_TEXT(ExitMessageX, TopLineY, "You need EXIT key", Pattern, Font);
}

void FLASH_NOTICE(const char* Text, const uint8_t* Pattern, AniObject Font) {
    FLASH_TEXT(NoticeX, TopLineY, Text, Pattern, Font);
}

void FAST_EXIT() {
    SET_VECTOR(0x1C, SharedState.OldTimerVector);
    KEYBOARD_REMOVE();
    SET_VIDEO_MODE(0x03);
    PRINT_STDOUT("\xF0 Fast exit [CHEAT CODE]\n");
    STOP_TONE();
    pc::exit(0);
}
