// The keyboard handler on interrupt 09h: one flag per key of interest, no characters.
#include "machine/keyboard.h"

#include "machine/timing.h"

SharedBlock SharedState;
pc::Handler OldKeyboardVector = nullptr;

namespace {

constexpr uint8_t NoKey = 0xFF;
constexpr uint8_t FlagOn = 0x80;
constexpr uint8_t MakeEsc = 0x01;
constexpr uint8_t MakePause = 0x45; // also Num Lock's make code

struct HeldKey {
    uint8_t Make;
    Key Entry;
};

// The 41 keys whose flag follows the key, by set-1 make code.
constexpr HeldKey HeldKeys[] = {
    {0x0A, Key9},  {0x09, Key8},     {0x08, Key7},     {0x07, Key6},    {0x06, Key5},
    {0x05, Key4},  {0x04, Key3},     {0x03, Key2},     {0x02, Key1},    {0x0B, Key0},
    {0x2C, KeyZ},  {0x15, KeyY},     {0x2D, KeyX},     {0x11, KeyW},    {0x2F, KeyV},
    {0x16, KeyU},  {0x14, KeyT},     {0x1F, KeyS},     {0x13, KeyR},    {0x10, KeyQ},
    {0x19, KeyP},  {0x18, KeyO},     {0x31, KeyN},     {0x32, KeyM},    {0x26, KeyL},
    {0x25, KeyK},  {0x24, KeyJ},     {0x17, KeyI},     {0x23, KeyH},    {0x22, KeyG},
    {0x21, KeyF},  {0x12, KeyE},     {0x20, KeyD},     {0x2E, KeyC},    {0x30, KeyB},
    {0x1E, KeyA},  {0x39, KeySpace}, {0x4D, KeyRight}, {0x4B, KeyLeft}, {0x50, KeyDown},
    {0x48, KeyUp},
};

struct ScanTable {
    uint8_t Entry[128];
};

constexpr ScanTable MAKE_SCAN_TABLE() {
    ScanTable Table{};
    for (uint8_t& Entry : Table.Entry) Entry = NoKey;
    for (const HeldKey& Held : HeldKeys) Table.Entry[Held.Make] = uint8_t(Held.Entry);
    return Table;
}

constexpr ScanTable HeldByScan = MAKE_SCAN_TABLE();

bool HANDLER_INSTALLED() {
    return READ_VECTOR(0x09) == KEYBOARD_HANDLER;
}

} // namespace

uint8_t KEY_FLAG(Key Entry) {
    pc::shared_read();
    return SharedState.KeyTable[Entry];
}

void KEYBOARD_INSTALL() {
    for (uint8_t& Flag : SharedState.KeyTable) Flag = 0;
    // A second install would save its own handler as the one to put back.
    if (!HANDLER_INSTALLED()) {
        OldKeyboardVector = READ_VECTOR(0x09);
        SET_VECTOR(0x09, KEYBOARD_HANDLER);
    }
    // The BIOS forgets the Shift, Ctrl and Alt keys held now; the lock states stay.
    pc::bios_pokew(pc::BiosShiftState, pc::bios_peekw(pc::BiosShiftState) & 0x00F0);
}

void KEYBOARD_REMOVE() {
    if (HANDLER_INSTALLED()) SET_VECTOR(0x09, OldKeyboardVector);
}

void KEYS_CLEAR_CONTROLS() {
    SharedState.KeyTable[KeyLeft] = 0;
    SharedState.KeyTable[KeyRight] = 0;
    SharedState.KeyTable[KeyUp] = 0;
    SharedState.KeyTable[KeyDown] = 0;
    SharedState.KeyTable[KeyPause] = 0;
    SharedState.KeyTable[KeySpace] = 0;
    SharedState.KeyTable[KeyEsc] = 0;
}

void KEY_BYTE(uint8_t Byte) {
    uint8_t Entry = HeldByScan.Entry[Byte & 0x7F];
    if (Entry != NoKey) {
        SharedState.KeyTable[Entry] = (Byte & 0x80) ? 0 : FlagOn;
    } else if (Byte == MakeEsc) {
        SharedState.KeyTable[KeyEsc] ^= FlagOn;
    } else if (Byte == MakePause) {
        SharedState.KeyTable[KeyPause] ^= FlagOn;
    }
}

void KEYBOARD_HANDLER() {
    KEY_BYTE(pc::inp(0x60));
    // The keyboard wants bit 7 of port 61h pulsed before it sends the next byte.
    uint8_t Control = pc::inp(0x61);
    pc::outp(0x61, Control | 0x80);
    pc::outp(0x61, Control);
    pc::outp(0x20, 0x20);
}
