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
//
// A script is kept as its lines, a few dozen bytes each whatever they expand to (a `type`
// line of a million characters is one line), and a Timeline hands out their key presses,
// releases, captures and waits one at a time, in the order they happen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/clocks.h"
#include "pc/keyboard.h"

namespace script {

inline constexpr uint64_t TapMilliseconds = 60;
inline constexpr uint64_t TypeSpacingMilliseconds = 150;
// A wait looks at the display this often, from its own time on.
inline constexpr uint64_t WaitPollMilliseconds = 10;
// The machine's clock counts PIT input clocks in 64 bits: it ends a little after this many
// milliseconds (some 490,000 years). A script's times go no further.
inline constexpr uint64_t MaxMilliseconds = UINT64_MAX / pc::ClocksPerSecond * 1000;

// One line of a script as read: what it does and when its part has it start.
struct Line {
    enum Verb : uint8_t { Press, Release, Tap, Hold, Type, Shot, WaitText, WaitStill };
    uint64_t milliseconds = 0; // since its part began
    uint64_t value = 0;        // a hold's or a still wait's length; else where its text starts
    uint32_t text_size = 0;    // of the typed text, the capture's name, the text waited for
    pc::KeyCode key{};
    Verb verb = Press;
};

struct Script {
    // In script order. Part 0 runs from the program's start; each wait line ends a part, and
    // part N runs from the moment that the wait ending part N - 1 was met.
    std::vector<Line> lines;
    std::string texts;  // the lines' texts, one after another
    int error_line = 0; // the first line not understood, 0 when every line was
    std::string error;  // the message naming it
};

// At most MaxScriptBytes of text (the limit of a script file); a line beyond them is not
// understood.
Script parse_script(std::string_view text);

// Whether the script waits for the display anywhere.
bool has_waits(const Script& script);

struct Action {
    enum Kind { Press, Release, Shot, WaitText, WaitStill };
    uint64_t milliseconds = 0; // since the program started
    Kind kind = Press;
    pc::KeyCode key{};
    std::string name;       // of a shot; the text a wait looks for
    uint64_t still_for = 0; // how long the display stays the same for a still wait
};

// A script's actions one at a time, by time and the actions of one time in script order,
// from the parts started so far.
class Timeline {
  public:
    explicit Timeline(Script script);

    // Starts the next part at this moment, in milliseconds since the program started (at
    // most MaxMilliseconds); false when every part has started.
    bool start_part(uint64_t milliseconds);
    // When the next action happens; none when the parts started have no more.
    std::optional<uint64_t> next_milliseconds() const;
    // Hands out the next action; only while there is one.
    Action take();

  private:
    // The step of a line that comes next: for a tap or a hold 0 the press and 1 the release;
    // for typed text four a character (LShift down, the key down, the key up, LShift up).
    struct Step {
        uint64_t milliseconds;
        uint32_t line;
        uint32_t step;
        bool operator>(const Step& other) const;
    };
    void queue(const Step& step);
    std::string_view text(const Line& line) const;

    Script script_;
    std::vector<Step> due_; // a heap, earliest first
    size_t next_line_ = 0;  // the first line of the parts not yet started
};

// Virtual milliseconds as PIT clocks, rounded down; UINT64_MAX past the clock's end.
uint64_t clock_of_milliseconds(uint64_t milliseconds);

// Text from outside as a message shows it: bytes that are not printable ASCII or part of a
// printable UTF-8 character as \xNN, and a text longer than ShownBytes cut there, with its
// length.
inline constexpr size_t ShownBytes = 120;
std::string shown(std::string_view text);

} // namespace script
