// The keyboard handler on interrupt 09h and its key table, and the block of variables
// that the two interrupt handlers share with the main flow.
#pragma once

#include <cstdint>

#include "pc/pc.h"

// Entries of KeyTable, in table order.
enum Key : uint8_t {
    Key9,
    Key8,
    Key7,
    Key6,
    Key5,
    Key4,
    Key3,
    Key2,
    Key1,
    Key0,
    KeyZ,
    KeyY,
    KeyX,
    KeyW,
    KeyV,
    KeyU,
    KeyT,
    KeyS,
    KeyR,
    KeyQ,
    KeyP,
    KeyO,
    KeyN,
    KeyM,
    KeyL,
    KeyK,
    KeyJ,
    KeyI,
    KeyH,
    KeyG,
    KeyF,
    KeyE,
    KeyD,
    KeyC,
    KeyB,
    KeyA,
    KeyPause,
    KeyEsc,
    KeySpace,
    KeyRight,
    KeyLeft,
    KeyDown,
    KeyUp,
    KeyCount // 43
};

inline constexpr int CheatBufferLength = 80;

struct SharedBlock {
    pc::Handler OldTimerVector;
    int16_t* NoteBuffer;
    int16_t MusicMuted;
    uint8_t KeyTable[KeyCount];
    char CheatBuffer[CheatBufferLength + 1]; // the byte behind the 80 stays 0
};

extern SharedBlock SharedState;
extern pc::Handler OldKeyboardVector; // the interrupt 09h handler found at install

// A fresh read of a key flag: the handler may have changed it, and the read lets time
// pass, so a loop that waits on a flag ends when the handler writes it.
uint8_t KEY_FLAG(Key Entry);

void KEYBOARD_INSTALL();
void KEYBOARD_REMOVE();
void KEYS_CLEAR_CONTROLS();
void KEYBOARD_HANDLER();
// What one byte from the keyboard does to KeyTable: steps of the handler between reading
// port 60h and acknowledging the byte.
void KEY_BYTE(uint8_t Byte);
