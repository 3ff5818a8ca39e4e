/*
 * Turns the browser's name for a physical key into the emulated keyboard's key code. Letters,
 * digits and function keys are recognised by the form of their names and looked up with
 * pc::find_key(); the others come from a fixed table, searched in order.
 */
#include "host/web/keys.h"

#include "pc/keys.h"

namespace webhost {

namespace {

struct CodeKey {
    // Views a string literal, so the table owns no text.
    std::string_view code; // KeyboardEvent.code
    pc::KeyCode key;
};

// The keys whose codes are not simply "Key" and a letter, "Digit" and a digit, or the
// function key's own name.
constexpr CodeKey Keys[] = {
    {"Escape", pc::key("Esc")},
    {"Minus", pc::key("Minus")},
    {"Equal", pc::key("Equals")},
    {"Backspace", pc::key("Backspace")},
    {"Tab", pc::key("Tab")},
    {"BracketLeft", pc::key("LeftBracket")},
    {"BracketRight", pc::key("RightBracket")},
    {"Enter", pc::key("Enter")},
    {"ControlLeft", pc::key("Ctrl")},
    {"Semicolon", pc::key("Semicolon")},
    {"Quote", pc::key("Quote")},
    {"Backquote", pc::key("Backquote")},
    {"ShiftLeft", pc::key("LShift")},
    {"Backslash", pc::key("Backslash")},
    {"Comma", pc::key("Comma")},
    {"Period", pc::key("Period")},
    {"Slash", pc::key("Slash")},
    {"ShiftRight", pc::key("RShift")},
    {"NumpadMultiply", pc::key("KeypadStar")},
    {"AltLeft", pc::key("Alt")},
    {"Space", pc::key("Space")},
    {"CapsLock", pc::key("CapsLock")},
    {"NumLock", pc::key("NumLock")},
    {"ScrollLock", pc::key("ScrollLock")},
    {"Numpad7", pc::key("Keypad7")},
    {"Numpad8", pc::key("Keypad8")},
    {"Numpad9", pc::key("Keypad9")},
    {"NumpadSubtract", pc::key("KeypadMinus")},
    {"Numpad4", pc::key("Keypad4")},
    {"Numpad5", pc::key("Keypad5")},
    {"Numpad6", pc::key("Keypad6")},
    {"NumpadAdd", pc::key("KeypadPlus")},
    {"Numpad1", pc::key("Keypad1")},
    {"Numpad2", pc::key("Keypad2")},
    {"Numpad3", pc::key("Keypad3")},
    {"Numpad0", pc::key("Keypad0")},
    {"NumpadDecimal", pc::key("KeypadPeriod")},
    {"IntlBackslash", pc::key("IntlBackslash")},
    {"NumpadEnter", pc::key("GreyEnter")},
    {"ControlRight", pc::key("RCtrl")},
    {"NumpadDivide", pc::key("GreySlash")},
    {"AltRight", pc::key("RAlt")},
    {"Home", pc::key("GreyHome")},
    {"ArrowUp", pc::key("GreyUp")},
    {"PageUp", pc::key("GreyPgUp")},
    {"ArrowLeft", pc::key("GreyLeft")},
    {"ArrowRight", pc::key("GreyRight")},
    {"End", pc::key("GreyEnd")},
    {"ArrowDown", pc::key("GreyDown")},
    {"PageDown", pc::key("GreyPgDn")},
    {"Insert", pc::key("GreyIns")},
    {"Delete", pc::key("GreyDel")},
    {"Pause", pc::key("Pause")},
};

} // namespace

std::optional<pc::KeyCode> set1_key(std::string_view code) {
    // "KeyA" to "KeyZ", "Digit0" to "Digit9", "F1" to "F12" are the keyboard's own names.
    char last = code.empty() ? 0 : code.back();
    // The length is tested first, so "KeyA" passes "A" on, while a longer name with the same
    // beginning goes on to the tests below.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && last >= 'A' && last <= 'Z')
        return pc::find_key(code.substr(3));
    // "Digit7" is looked up as "7". "Numpad7" does not match and is found in the table as a key of
    // its own.
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && last >= '0' && last <= '9')
        return pc::find_key(code.substr(5));
    // The length test keeps a lone "F" from being read past its end. Only the first digit is
    // checked: "F10" passes by its 1, and so does "F13", for which find_key() gives the answer.
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9')
        return pc::find_key(code);
    // The match is exact, capitals included.
    for (const CodeKey& entry : Keys)
        if (code == entry.code) return entry.key;
    // An empty code, or one such as "MetaLeft" that the table lacks, ends here with no key, which
    // the caller must expect.
    return std::nullopt;
}

} // namespace webhost
