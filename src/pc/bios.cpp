// The BIOS routines the vector table starts with, and its data area.
#include "pc/bios.h"

#include "pc/machine.h"

namespace pc {

namespace {

// Data area offsets.
constexpr uint16_t ShiftFlags = 0x17;
constexpr uint16_t ShiftFlags2 = 0x18;
// Head and tail hold data area offsets: the next key to take and the next word to fill. Equal
// values mean an empty buffer.
constexpr uint16_t BufferHead = 0x1A;
constexpr uint16_t BufferTail = 0x1C;
constexpr uint16_t BufferStart = 0x1E;
// The first offset behind the buffer: a pointer that moves from 3Ch to 3Eh goes back to 1Eh.
constexpr uint16_t BufferEnd = 0x3E;
constexpr uint16_t MidnightFlag = 0x70;
// 1,573,040 ticks, one day at about 18.2 ticks a second.
constexpr uint32_t TicksPerDay = 0x1800B0;

// Shift-state bits of 0040:0017.
constexpr uint8_t RightShift = 0x01, LeftShift = 0x02, CtrlDown = 0x04, AltDown = 0x08;
constexpr uint8_t ScrollLock = 0x10, NumLock = 0x20, CapsLock = 0x40, InsertOn = 0x80;

// US layout, set-1 make codes 00h-39h: without and with Shift.
constexpr char Plain[0x3A] = {0,   27,  '1', '2', '3',  '4', '5', '6',  '7', '8', '9', '0',
                              '-', '=', 8,   9,   'q',  'w', 'e', 'r',  't', 'y', 'u', 'i',
                              'o', 'p', '[', ']', 13,   0,   'a', 's',  'd', 'f', 'g', 'h',
                              'j', 'k', 'l', ';', '\'', '`', 0,   '\\', 'z', 'x', 'c', 'v',
                              'b', 'n', 'm', ',', '.',  '/', 0,   '*',  0,   ' '};
constexpr char Shifted[0x3A] = {0,   27,  '!', '@', '#', '$', '%', '^', '&', '*', '(', ')',
                                '_', '+', 8,   0,   'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I',
                                'O', 'P', '{', '}', 13,  0,   'A', 'S', 'D', 'F', 'G', 'H',
                                'J', 'K', 'L', ':', '"', '~', 0,   '|', 'Z', 'X', 'C', 'V',
                                'B', 'N', 'M', '<', '>', '?', 0,   '*', 0,   ' '};
// The keypad, 47h-53h, with Num Lock: digits and the point; '-' and '+' always.
constexpr char Keypad[0x0D] = {'7', '8', '9', '-', '4', '5', '6', '+', '1', '2', '3', '0', '.'};

bool is_letter(char c) {
    return c >= 'a' && c <= 'z';
}

} // namespace

// Low byte first. The mask keeps both bytes inside the 256-byte area, so a word at FFh takes its
// high byte from offset 0.
uint16_t Bios::peekw(uint16_t offset) const {
    return uint16_t(data_[offset & 0xFF] | data_[(offset + 1) & 0xFF] << 8);
}

// Low word first: 00B0h followed by 0018h reads as 1800B0h.
uint32_t Bios::peekl(uint16_t offset) const {
    return uint32_t(peekw(offset)) | uint32_t(peekw(uint16_t(offset + 2))) << 16;
}

void Bios::pokew(uint16_t offset, uint16_t value) {
    data_[offset & 0xFF] = uint8_t(value);
    data_[(offset + 1) & 0xFF] = uint8_t(value >> 8);
}

void Bios::pokel(uint16_t offset, uint32_t value) {
    pokew(offset, uint16_t(value));
    pokew(uint16_t(offset + 2), uint16_t(value >> 16));
}

Bios::Bios(Machine& machine) : machine_(machine) {
    pokew(BufferHead, BufferStart);
    pokew(BufferTail, BufferStart);
    // The BIOS data area also publishes the buffer's bounds, at 80h and 82h. The routines here
    // work from the constants, so changing these two words does not move the buffer.
    pokew(0x80, BufferStart);
    pokew(0x82, BufferEnd);
}

bool Bios::key_waiting() const {
    return peekw(BufferHead) != peekw(BufferTail);
}

// Gives 0 on an empty buffer and leaves the pointers alone. Otherwise only the head moves; the
// word itself stays until a later key overwrites it.
uint16_t Bios::take_key() {
    uint16_t head = peekw(BufferHead);
    if (head == peekw(BufferTail)) return 0;
    uint16_t key = peekw(head);
    head = uint16_t(head + 2);
    if (head >= BufferEnd) head = BufferStart;
    pokew(BufferHead, head);
    return key;
}

bool Bios::put_key(uint16_t key) {
    uint16_t tail = peekw(BufferTail);
    uint16_t next = uint16_t(tail + 2);
    if (next >= BufferEnd) next = BufferStart;
    if (next == peekw(BufferHead)) return false; // full: sixteen words hold fifteen keys
    // The word is stored before the tail moves past it, so a key never counts as waiting before it
    // is there. When the buffer is full the new key is dropped and the older ones stay.
    pokew(tail, key);
    pokew(BufferTail, next);
    return true;
}

void Bios::timer_interrupt() {
    Machine& m = Machine::current();
    uint32_t ticks = m.bios.peekl(BiosTickCount) + 1;
    // The comparison also catches a count that was set beyond the limit.
    if (ticks >= TicksPerDay) {
        ticks = 0;
        m.bios.pokeb(MidnightFlag, 1);
    }
    m.bios.pokel(BiosTickCount, ticks);
    // The new count is already stored, so a handler hooked on 1Ch sees the current tick. The
    // vector is looked up on each tick, which lets a program replace it at run time.
    m.vector(0x1C)();
    m.out(0x20, 0x20);
}

void Bios::user_tick() {}

void Bios::keyboard_interrupt() {
    Machine& m = Machine::current();
    uint8_t byte = m.in(0x60);
    m.bios.keyboard_byte(byte);
    uint8_t port = m.in(0x61);
    m.out(0x61, uint8_t(port | 0x80));
    m.out(0x61, port);
    m.out(0x20, 0x20);
}

// Bytes are sorted in a fixed order: prefixes, then shift keys, then lock keys, and only what
// remains can reach the type-ahead buffer.
void Bios::keyboard_byte(uint8_t byte) {
    if (e1_left_ > 0) { // the rest of the Pause sequence
        e1_left_--;
        return;
    }
    if (byte == 0xE1) {
        // Pause sends E1 1D 45 E1 9D C5. Skipping two bytes after each E1 keeps 1D and 45 from
        // being taken for Ctrl and Num Lock.
        e1_left_ = 2;
        return;
    }
    if (byte == 0xE0) {
        e0_ = true;
        return;
    }
    // The prefix counts for one byte only, so it is cleared before any of the returns below.
    bool grey = e0_;
    e0_ = false;
    bool released = byte & 0x80;
    uint8_t code = byte & 0x7F;
    // A copy from before this key; the tests below use it even after the stored byte has changed.
    uint8_t flags = data_[ShiftFlags];

    uint8_t held = 0;
    switch (code) {
    case 0x2A: held = grey ? 0 : LeftShift; break; // E0 2A is a fake shift of the grey keys
    case 0x36: held = grey ? 0 : RightShift; break;
    case 0x1D: held = CtrlDown; break;
    case 0x38: held = AltDown; break;
    default: break;
    }
    if (held) {
        data_[ShiftFlags] = released ? uint8_t(flags & ~held) : uint8_t(flags | held);
        return;
    }
    if (code == 0x2A || code == 0x36) return;

    uint8_t toggle = 0;
    if (code == 0x3A) toggle = CapsLock;
    if (code == 0x45 && !grey) toggle = NumLock;
    if (code == 0x46 && !grey) toggle = ScrollLock;
    if (toggle) {
        uint8_t down = uint8_t(toggle); // the second byte keeps which lock key is held
        if (released) {
            data_[ShiftFlags2] = uint8_t(data_[ShiftFlags2] & ~down);
        } else if (!(data_[ShiftFlags2] & down)) {
            // A held key repeats its make code. The lock flips only when its down bit was clear,
            // so repeats change nothing until the release clears the bit.
            data_[ShiftFlags2] = uint8_t(data_[ShiftFlags2] | down);
            data_[ShiftFlags] = uint8_t(flags ^ toggle);
        }
        return;
    }
    if (released) return;

    bool shift = flags & (LeftShift | RightShift);
    uint8_t ascii = 0;
    uint8_t scan = code;
    // Grey keys other than Enter and slash keep ASCII 0, so the grey arrows ignore Num Lock.
    if (grey) {
        if (code == 0x1C)
            ascii = 13; // grey Enter
        else if (code == 0x35)
            ascii = '/'; // grey slash
        if (code == 0x52 && !(flags & (CtrlDown | AltDown))) {
            data_[ShiftFlags] = uint8_t(flags ^ InsertOn);
        }
    } else if (code >= 0x47 && code <= 0x53) {
        // Shift reverses Num Lock. Code 48h becomes 4838h, the digit 8, when just one of them is
        // on, and 4800h, the up arrow, when both or neither are.
        bool digits = ((flags & NumLock) != 0) != shift;
        if (code == 0x4A || code == 0x4E || digits) ascii = uint8_t(Keypad[code - 0x47]);
        if (code == 0x52 && !digits) data_[ShiftFlags] = uint8_t(flags ^ InsertOn);
    } else if (code == 0x37) {
        ascii = '*';
    } else if (code < 0x3A) {
        char plain = Plain[code];
        char c = shift ? Shifted[code] : plain;
        // Caps Lock reverses Shift for letters alone: with both on, the A key gives 'a', while the
        // 1 key still gives '!'.
        if (is_letter(plain) && (flags & CapsLock)) c = shift ? plain : Shifted[code];
        // Alt wins over Ctrl. Ctrl with C gives 3; Alt with A gives no character and is stored as
        // 1E00h.
        if (flags & AltDown)
            c = 0;
        else if (flags & CtrlDown)
            c = is_letter(plain) ? char(plain - 'a' + 1) : 0;
        ascii = uint8_t(c);
        if (ascii == 0 && !(flags & (CtrlDown | AltDown))) return; // a key with no character
    }
    // Everything else (function keys, arrows, Home, ...) is an extended key: ASCII 0.
    put_key(uint16_t(scan << 8 | ascii));
}

} // namespace pc
