#include "host/gamepad/typing.h"

#include <array>
#include <string_view>

#include "pc/keys.h"

namespace gamepad {

namespace {

void tap(std::vector<KeyChange>& keys, pc::KeyCode key) {
    keys.push_back({key, true});
    keys.push_back({key, false});
}

// The key of each letter: the keyboard names its letter and digit keys by their capitals.
consteval std::array<pc::KeyCode, TypedLetterCount> letter_keys() {
    std::array<pc::KeyCode, TypedLetterCount> keys{};
    for (int i = 0; i < TypedLetterCount; i++) {
        char letter = TypedLetters[i];
        keys[i] = letter == ' ' ? pc::key("Space") : *pc::find_key(std::string_view(&letter, 1));
    }
    return keys;
}

constexpr std::array<pc::KeyCode, TypedLetterCount> LetterKeys = letter_keys();

// The BIOS makes a capital of a letter typed with Shift held; digits and the blank go bare.
void type_letter(std::vector<KeyChange>& keys, int letter) {
    char shown = TypedLetters[letter];
    if (shown < 'A' || shown > 'Z') return tap(keys, LetterKeys[letter]);
    keys.push_back({pc::key("LShift"), true});
    tap(keys, LetterKeys[letter]);
    keys.push_back({pc::key("LShift"), false});
}

} // namespace

std::vector<KeyChange> NameTyping::act(Typing typing) {
    std::vector<KeyChange> keys;
    switch (typing) {
    case Typing::Next:
    case Typing::Previous:
        if (shown_ < 0) {
            shown_ = 0;
        } else {
            tap(keys, pc::key("Backspace"));
            int step = typing == Typing::Next ? 1 : TypedLetterCount - 1;
            shown_ = (shown_ + step) % TypedLetterCount;
        }
        type_letter(keys, shown_);
        return keys;
    case Typing::Keep: break;
    case Typing::TakeBack: tap(keys, pc::key("Backspace")); break;
    case Typing::End: tap(keys, pc::key("Enter")); break;
    }
    shown_ = -1;
    return keys;
}

} // namespace gamepad
