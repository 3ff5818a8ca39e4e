#include "host/web/keys.h"

#include <algorithm>

namespace webhost {

namespace {

struct CodeKey {
    const char* code;
    pc::KeyCode key;
};

constexpr pc::KeyCode plain(uint8_t make) {
    return {0, make};
}
constexpr pc::KeyCode grey(uint8_t make) {
    return {0xE0, make};
}

// The 102 keys. The grey keys of the enhanced keyboard send an E0 prefix before the code
// of the keypad or main-block key they copy; Print Screen is the grey copy of the keypad's
// star; Pause is E1 1D 45 E1 9D C5.
constexpr CodeKey Keys[] = {
    {"Escape", plain(0x01)},       {"Digit1", plain(0x02)},       {"Digit2", plain(0x03)},
    {"Digit3", plain(0x04)},       {"Digit4", plain(0x05)},       {"Digit5", plain(0x06)},
    {"Digit6", plain(0x07)},       {"Digit7", plain(0x08)},       {"Digit8", plain(0x09)},
    {"Digit9", plain(0x0A)},       {"Digit0", plain(0x0B)},       {"Minus", plain(0x0C)},
    {"Equal", plain(0x0D)},        {"Backspace", plain(0x0E)},    {"Tab", plain(0x0F)},
    {"KeyQ", plain(0x10)},         {"KeyW", plain(0x11)},         {"KeyE", plain(0x12)},
    {"KeyR", plain(0x13)},         {"KeyT", plain(0x14)},         {"KeyY", plain(0x15)},
    {"KeyU", plain(0x16)},         {"KeyI", plain(0x17)},         {"KeyO", plain(0x18)},
    {"KeyP", plain(0x19)},         {"BracketLeft", plain(0x1A)},  {"BracketRight", plain(0x1B)},
    {"Enter", plain(0x1C)},        {"ControlLeft", plain(0x1D)},  {"KeyA", plain(0x1E)},
    {"KeyS", plain(0x1F)},         {"KeyD", plain(0x20)},         {"KeyF", plain(0x21)},
    {"KeyG", plain(0x22)},         {"KeyH", plain(0x23)},         {"KeyJ", plain(0x24)},
    {"KeyK", plain(0x25)},         {"KeyL", plain(0x26)},         {"Semicolon", plain(0x27)},
    {"Quote", plain(0x28)},        {"Backquote", plain(0x29)},    {"ShiftLeft", plain(0x2A)},
    {"Backslash", plain(0x2B)},    {"KeyZ", plain(0x2C)},         {"KeyX", plain(0x2D)},
    {"KeyC", plain(0x2E)},         {"KeyV", plain(0x2F)},         {"KeyB", plain(0x30)},
    {"KeyN", plain(0x31)},         {"KeyM", plain(0x32)},         {"Comma", plain(0x33)},
    {"Period", plain(0x34)},       {"Slash", plain(0x35)},        {"ShiftRight", plain(0x36)},
    {"NumpadMultiply", plain(0x37)}, {"AltLeft", plain(0x38)},    {"Space", plain(0x39)},
    {"CapsLock", plain(0x3A)},     {"F1", plain(0x3B)},           {"F2", plain(0x3C)},
    {"F3", plain(0x3D)},           {"F4", plain(0x3E)},           {"F5", plain(0x3F)},
    {"F6", plain(0x40)},           {"F7", plain(0x41)},           {"F8", plain(0x42)},
    {"F9", plain(0x43)},           {"F10", plain(0x44)},          {"NumLock", plain(0x45)},
    {"ScrollLock", plain(0x46)},   {"Numpad7", plain(0x47)},      {"Numpad8", plain(0x48)},
    {"Numpad9", plain(0x49)},      {"NumpadSubtract", plain(0x4A)}, {"Numpad4", plain(0x4B)},
    {"Numpad5", plain(0x4C)},      {"Numpad6", plain(0x4D)},      {"NumpadAdd", plain(0x4E)},
    {"Numpad1", plain(0x4F)},      {"Numpad2", plain(0x50)},      {"Numpad3", plain(0x51)},
    {"Numpad0", plain(0x52)},      {"NumpadDecimal", plain(0x53)}, {"IntlBackslash", plain(0x56)},
    {"F11", plain(0x57)},          {"F12", plain(0x58)},          {"NumpadEnter", grey(0x1C)},
    {"ControlRight", grey(0x1D)},  {"NumpadDivide", grey(0x35)},  {"AltRight", grey(0x38)},
    {"Home", grey(0x47)},          {"ArrowUp", grey(0x48)},       {"PageUp", grey(0x49)},
    {"ArrowLeft", grey(0x4B)},     {"ArrowRight", grey(0x4D)},    {"End", grey(0x4F)},
    {"ArrowDown", grey(0x50)},     {"PageDown", grey(0x51)},      {"Insert", grey(0x52)},
    {"Delete", grey(0x53)},        {"PrintScreen", grey(0x37)},   {"Pause", pc::KeyPauseCode},
};

} // namespace

std::optional<pc::KeyCode> set1_key(std::string_view code) {
    for (const CodeKey& entry : Keys)
        if (code == entry.code) return entry.key;
    return std::nullopt;
}

void KeyRouter::press(pc::KeyCode code, uint64_t clock) {
    auto held = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.code == code; });
    if (held != held_.end()) {
        // The page's own repeat, or a press again before the release went out: that
        // release goes first.
        if (!held->released) return;
        keyboard_.release(code);
        held_.erase(held);
    }
    held_.push_back({code, clock, false});
    keyboard_.press(code);
}

void KeyRouter::release(pc::KeyCode code, uint64_t clock) {
    for (Held& held : held_)
        if (held.code == code) held.released = true;
    release_due(clock);
}

void KeyRouter::release_due(uint64_t clock) {
    for (size_t i = 0; i < held_.size();) {
        if (held_[i].released && clock >= held_[i].since + MinimumHold) {
            keyboard_.release(held_[i].code);
            held_.erase(held_.begin() + long(i));
        } else {
            i++;
        }
    }
}

void KeyRouter::release_all() {
    keyboard_.release_all();
    held_.clear();
}

} // namespace webhost
