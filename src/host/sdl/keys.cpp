/*
 * Turns SDL key events into set-1 codes for the emulated keyboard and keeps a few of them for the
 * window. An event enters at key(), which settles whether the window takes it, an Alt has to wait,
 * or it goes on through set1_key to press or release. Those two share pressed_at_ and releases_: a
 * release that follows its press too soon is queued, and release_due sends it later. So
 * release_due has to be called repeatedly as the machine's clock runs, or a queued key stays down.
 * The clocks given to these calls are compared with each other and must come from one rising time.
 */
#include "host/sdl/keys.h"

namespace sdlhost {

namespace {

// Prefix 0 marks a key without a prefix byte; slot files such keys in its first bank.
constexpr pc::KeyCode plain(uint8_t make) {
    return {0, make};
}
constexpr pc::KeyCode grey(uint8_t make) {
    return {0xE0, make};
}

// The result indexes alt_waiting_ and alt_sent_, so a caller must rule out -1 first.
int alt_side(SDL_Scancode scancode) {
    if (scancode == SDL_SCANCODE_LALT) return 0;
    if (scancode == SDL_SCANCODE_RALT) return 1;
    return -1;
}

} // namespace

// Tries the runs that SDL numbers without gaps first, then the rest one by one. A scancode found
// nowhere gives an empty code, which press and release ignore.
pc::KeyCode set1_key(SDL_Scancode scancode) {
    // Letters, digits and the main block: the codes follow the rows of the PC keyboard.
    static constexpr uint8_t Letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                            0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                            0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    // The table is in alphabetical order while its values follow the rows of keys: Q is entry 16
    // and gives 10h, W is entry 22 and gives 11h.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return plain(Letters[scancode - SDL_SCANCODE_A]);
    }
    // SDL numbers 1-9 then 0, as the keys sit; so does set 1, from 02h.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
        // The 0 key comes nine places after 1, so it gives 02h + 9 = 0Bh.
        return plain(uint8_t(0x02 + (scancode - SDL_SCANCODE_1)));
    }
    // The run stops at F10, 3Bh + 9 = 44h. The next code, 45h, is NumLock's, so F11 and F12 have
    // cases of their own below.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        return plain(uint8_t(0x3B + (scancode - SDL_SCANCODE_F1)));
    }
    switch (scancode) {
    case SDL_SCANCODE_ESCAPE: return plain(0x01);
    case SDL_SCANCODE_MINUS: return plain(0x0C);
    case SDL_SCANCODE_EQUALS: return plain(0x0D);
    case SDL_SCANCODE_BACKSPACE: return plain(0x0E);
    case SDL_SCANCODE_TAB: return plain(0x0F);
    case SDL_SCANCODE_LEFTBRACKET: return plain(0x1A);
    case SDL_SCANCODE_RIGHTBRACKET: return plain(0x1B);
    case SDL_SCANCODE_RETURN: return plain(0x1C);
    case SDL_SCANCODE_LCTRL: return plain(0x1D);
    case SDL_SCANCODE_SEMICOLON: return plain(0x27);
    case SDL_SCANCODE_APOSTROPHE: return plain(0x28);
    case SDL_SCANCODE_GRAVE: return plain(0x29);
    case SDL_SCANCODE_LSHIFT: return plain(0x2A);
    case SDL_SCANCODE_BACKSLASH: return plain(0x2B);
    // Two SDL places share this code, so the PC cannot tell these keys apart.
    case SDL_SCANCODE_NONUSHASH: return plain(0x2B);
    case SDL_SCANCODE_COMMA: return plain(0x33);
    case SDL_SCANCODE_PERIOD: return plain(0x34);
    case SDL_SCANCODE_SLASH: return plain(0x35);
    case SDL_SCANCODE_RSHIFT: return plain(0x36);
    case SDL_SCANCODE_KP_MULTIPLY: return plain(0x37);
    case SDL_SCANCODE_LALT: return plain(0x38);
    case SDL_SCANCODE_SPACE: return plain(0x39);
    case SDL_SCANCODE_CAPSLOCK: return plain(0x3A);
    case SDL_SCANCODE_NUMLOCKCLEAR: return plain(0x45);
    case SDL_SCANCODE_SCROLLLOCK: return plain(0x46);
    case SDL_SCANCODE_KP_7: return plain(0x47);
    case SDL_SCANCODE_KP_8: return plain(0x48);
    case SDL_SCANCODE_KP_9: return plain(0x49);
    case SDL_SCANCODE_KP_MINUS: return plain(0x4A);
    case SDL_SCANCODE_KP_4: return plain(0x4B);
    case SDL_SCANCODE_KP_5: return plain(0x4C);
    case SDL_SCANCODE_KP_6: return plain(0x4D);
    case SDL_SCANCODE_KP_PLUS: return plain(0x4E);
    case SDL_SCANCODE_KP_1: return plain(0x4F);
    case SDL_SCANCODE_KP_2: return plain(0x50);
    case SDL_SCANCODE_KP_3: return plain(0x51);
    case SDL_SCANCODE_KP_0: return plain(0x52);
    case SDL_SCANCODE_KP_PERIOD: return plain(0x53);
    case SDL_SCANCODE_NONUSBACKSLASH: return plain(0x56);
    case SDL_SCANCODE_F11: return plain(0x57);
    case SDL_SCANCODE_F12: return plain(0x58);
    // The grey keys of the enhanced keyboard send an E0 prefix before the code of the
    // keypad or main-block key they copy.
    case SDL_SCANCODE_KP_ENTER: return grey(0x1C);
    case SDL_SCANCODE_RCTRL: return grey(0x1D);
    case SDL_SCANCODE_KP_DIVIDE: return grey(0x35);
    case SDL_SCANCODE_RALT: return grey(0x38);
    case SDL_SCANCODE_HOME: return grey(0x47);
    case SDL_SCANCODE_UP: return grey(0x48);
    case SDL_SCANCODE_PAGEUP: return grey(0x49);
    case SDL_SCANCODE_LEFT: return grey(0x4B);
    case SDL_SCANCODE_RIGHT: return grey(0x4D);
    case SDL_SCANCODE_END: return grey(0x4F);
    case SDL_SCANCODE_DOWN: return grey(0x50);
    case SDL_SCANCODE_PAGEDOWN: return grey(0x51);
    case SDL_SCANCODE_INSERT: return grey(0x52);
    case SDL_SCANCODE_DELETE: return grey(0x53);
    case SDL_SCANCODE_PAUSE: return pc::KeyPauseCode;
    default: return {};
    }
}

// Gives a code its place in pressed_at_, 128 places to a prefix. The keypad's 8, 48h without a
// prefix, lands on 72 and the grey Up, E0 48h, on 128 + 72 = 200, so neither overwrites the
// other's press time. The mask keeps the index below 3 * 128 whatever the make byte holds.
size_t KeyRouter::slot(pc::KeyCode code) {
    size_t prefix = code.prefix == 0xE0 ? 1 : code.prefix == 0xE1 ? 2 : 0;
    return prefix * 128 + (code.make & 0x7F);
}

void KeyRouter::press(pc::KeyCode code, uint64_t clock) {
    if (code.make == 0) return;
    // A key pressed again before its release went out: the release goes first.
    for (size_t i = 0; i < releases_.size(); i++) {
        if (releases_[i].code == code) {
            keyboard_.release(code);
            // Left in the queue, this entry would let the key up in the middle of the new press.
            releases_.erase(releases_.begin() + long(i));
            break;
        }
    }
    pressed_at_[slot(code)] = clock;
    keyboard_.press(code);
}

void KeyRouter::release(pc::KeyCode code, uint64_t clock) {
    if (code.make == 0) return;
    // With a press at 1000, a release at 2000 is queued until 1000 + 59659 = 60659, while one at
    // 70000 goes out at once.
    uint64_t due = pressed_at_[slot(code)] + MinimumHold;
    if (clock >= due)
        keyboard_.release(code);
    else
        releases_.push_back({code, due});
}

// A pad's keys skip the Alt and window handling of key() but get the same minimum hold.
void KeyRouter::pad_key(pc::KeyCode code, bool down, uint64_t clock) {
    if (down)
        press(code, clock);
    else
        release(code, clock);
}

void KeyRouter::release_due(uint64_t clock) {
    for (size_t i = 0; i < releases_.size();) {
        if (releases_[i].due <= clock) {
            keyboard_.release(releases_[i].code);
            // The next entry slides into place i, so i moves on only when nothing was erased.
            releases_.erase(releases_.begin() + long(i));
        } else {
            i++;
        }
    }
}

// Runs before another key's press, so that the PC sees Alt go down first. The press carries the
// present clock, not the moment Alt was touched, so the minimum hold starts now.
void KeyRouter::send_held_alts(uint64_t clock) {
    for (int side = 0; side < 2; side++) {
        if (!alt_waiting_[side]) continue;
        press(set1_key(side == 0 ? SDL_SCANCODE_LALT : SDL_SCANCODE_RALT), clock);
        alt_waiting_[side] = false;
        alt_sent_[side] = true;
    }
}

HostKey KeyRouter::key(SDL_Scancode scancode, bool down, bool repeat, uint64_t clock) {
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return HostKey::None;
    int alt = alt_side(scancode);
    if (!down) {
        // The PC did not get this press, so it must not get the release either.
        if (swallowed_[scancode]) {
            swallowed_[scancode] = false;
            return HostKey::None;
        }
        if (alt >= 0 && alt_waiting_[alt]) {
            // A lone Alt: it reaches the PC as a tap.
            press(set1_key(scancode), clock);
            alt_waiting_[alt] = false;
        } else if (alt >= 0) {
            alt_sent_[alt] = false;
        }
        // After a lone Alt's press just above, the release has the same clock and is queued for
        // the full MinimumHold, which gives the tap its length.
        release(set1_key(scancode), clock);
        return HostKey::None;
    }
    if (repeat) return HostKey::None;
    bool alt_held = alt_waiting_[0] || alt_waiting_[1] || alt_sent_[0] || alt_sent_[1];
    if (alt_held && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER)) {
        swallowed_[scancode] = true;
        for (int side = 0; side < 2; side++) {
            // Only a waiting Alt is taken over by the window. One already sent keeps its flag,
            // since the PC saw it go down and still needs its release.
            if (!alt_waiting_[side]) continue;
            alt_waiting_[side] = false;
            swallowed_[side == 0 ? SDL_SCANCODE_LALT : SDL_SCANCODE_RALT] = true;
        }
        return HostKey::ToggleFullscreen;
    }
    if (scancode == SDL_SCANCODE_PRINTSCREEN) {
        swallowed_[scancode] = true;
        return HostKey::Screenshot;
    }
    if (alt >= 0) {
        alt_waiting_[alt] = true;
        return HostKey::None;
    }
    send_held_alts(clock);
    press(set1_key(scancode), clock);
    return HostKey::None;
}

void KeyRouter::focus_lost() {
    keyboard_.release_all();
    // An entry left here would later release a key that may have been pressed anew.
    releases_.clear();
    for (int side = 0; side < 2; side++) alt_waiting_[side] = alt_sent_[side] = false;
    // A flag left set would eat the release of a later press: Enter kept for the window, then
    // pressed again after the focus returns, would reach the PC and stay down.
    for (bool& kept : swallowed_) kept = false;
}

} // namespace sdlhost
