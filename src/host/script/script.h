// The runner's script: one action a line, at a time in virtual milliseconds.
//
//   at 1500 press Down        a key goes down at 1500 ms
//   +80 release Down          80 ms after the previous line's time
//   +500 tap Space            press, release 60 ms later
//   +500 hold Down 2000       press, release 2000 ms later
//   +500 type "Ab 1"          a tap per character, 150 ms apart; capitals and shifted
//                             punctuation with LShift held around the tap; a backslash
//                             makes the next character plain: "say \"hi\"", "a\\b"
//   +500 shot menu            captures NAME.png (and NAME.txt in a text mode)
//   wait text "Start:"        from the line before's time, until a text screen shows it
//   +200 wait still 500       until the display has changed and then stayed the same for
//                             500 ms; the lines after a wait count from the moment it was
//                             met, `at` ones too
//   # a comment, to the end of the line
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/keyboard.h"

namespace script {

inline constexpr uint64_t TapMilliseconds = 60;
inline constexpr uint64_t TypeSpacingMilliseconds = 150;
// A wait looks at the display this often, from its own time on.
inline constexpr uint64_t WaitPollMilliseconds = 10;

struct Action {
    enum Kind { Press, Release, Shot, WaitText, WaitStill };
    uint64_t milliseconds = 0; // since the program started, or since its part began
    Kind kind = Press;
    pc::KeyCode key{};
    std::string name;       // of a shot; the text a wait looks for
    uint64_t still_for = 0; // how long the display stays the same for a still wait
    // Part 0 of a script runs from the program's start; part N from the moment that the
    // wait ending part N - 1 was met.
    int part = 0;
};

struct Script {
    // By part, then in time order; actions of one time in script order. The moment that a
    // part's wait is met starts the next part.
    std::vector<Action> actions;
    int error_line = 0; // the first line not understood, 0 when every line was
    std::string error;  // the message naming it
};

Script parse_script(std::string_view text);

// Virtual milliseconds as PIT clocks, rounded down.
uint64_t clock_of_milliseconds(uint64_t milliseconds);

} // namespace script
