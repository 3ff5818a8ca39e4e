// Reading scripts: every action form, absolute and relative times, comments, the lines
// that are not understood and how they are shown, the clock's end, and what a script
// costs.
#include <gtest/gtest.h>

#include "host/script/file.h"
#include "host/script/script.h"

namespace {

using script::Action;

// An action as text, for comparing whole scripts: "1500 press 48", "1580 release E0 48",
// "2000 shot menu", "100 wait still 500", and after the first wait the part before the
// time: "1:0 press 1E".
std::string describe(const Action& action, int number_of_part) {
    // The order of the branches matters: the key is read only once waits and shots are ruled out,
    // and what remains is a press or a release. snprintf cuts the text at 63 characters.
    char text[64];
    std::string part = number_of_part ? std::to_string(number_of_part) + ":" : "";
    if (action.kind == Action::WaitText)
        std::snprintf(text, sizeof text, "%llu wait text %s",
                      (unsigned long long)action.milliseconds, action.name.c_str());
    else if (action.kind == Action::WaitStill)
        std::snprintf(text, sizeof text, "%llu wait still %llu",
                      (unsigned long long)action.milliseconds,
                      (unsigned long long)action.still_for);
    else if (action.kind == Action::Shot)
        std::snprintf(text, sizeof text, "%llu shot %s", (unsigned long long)action.milliseconds,
                      action.name.c_str());
    else if (action.key.prefix)
        std::snprintf(
            text, sizeof text, "%llu %s %02X %02X", (unsigned long long)action.milliseconds,
            action.kind == Action::Press ? "press" : "release", action.key.prefix, action.key.make);
    else
        std::snprintf(text, sizeof text, "%llu %s %02X", (unsigned long long)action.milliseconds,
                      action.kind == Action::Press ? "press" : "release", action.key.make);
    return part + text;
}

// Every action of the script in order, each part started at 0 once the one before has
// handed out its last.
std::vector<std::string> parse(const std::string& text) {
    script::Script script = script::parse_script(text);
    // EXPECT rather than ASSERT, which needs a function returning void. The error is read before
    // the script is moved into the timeline.
    EXPECT_EQ(script.error_line, 0) << script.error;
    script::Timeline timeline(std::move(script));
    std::vector<std::string> lines;
    // start_part gives false when no part is left. The inner condition asks whether an action is
    // left, not whether its time is nonzero, so actions at 0 ms are handed out too.
    for (int part = 0; timeline.start_part(0); part++)
        while (timeline.next_milliseconds()) lines.push_back(describe(timeline.take(), part));
    return lines;
}

using Lines = std::vector<std::string>;

// The rows fix the built-in times: a tap lasts 60 ms and typed characters start 150 ms apart.
// Shift goes down before its key and up after it within the same millisecond, and is pressed anew
// for each character of "A!".
TEST(Script, EveryActionForm) {
    struct Case {
        const char* script;
        Lines actions;
    } cases[] = {
        {"at 1500 press Down", {"1500 press 50"}},
        {"at 1500 release GreyDown", {"1500 release E0 50"}},
        {"+500 tap Space", {"500 press 39", "560 release 39"}},
        {"+500 hold Down 2000", {"500 press 50", "2500 release 50"}},
        {"+500 shot menu", {"500 shot menu"}},
        {"+0 shot title-2_b", {"0 shot title-2_b"}},
        {"at 0 type \"ab\"", {"0 press 1E", "60 release 1E", "150 press 30", "210 release 30"}},
        {"at 100 type \"A!\"",
         {"100 press 2A", "100 press 1E", "160 release 1E", "160 release 2A", "250 press 2A",
          "250 press 02", "310 release 02", "310 release 2A"}},
        {"at 0 type \"\\\"\\\\\"",
         {"0 press 2A", "0 press 28", "60 release 28", "60 release 2A", "150 press 2B",
          "210 release 2B"}},
        {"at 0 type \"\"", {}},
        {"at 0 press Pause", {"0 press E1 45"}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.script), c.actions) << c.script;
}

// A + counts from the time of the line before, so Esc comes at 1100 + 50 = 1150, ahead of the
// typed b at 1250. Times may also go back: the shot at 200 is handed out first.
TEST(Script, RelativeTimesFollowThePreviousLineNotItsLastKey) {
    EXPECT_EQ(parse("at 1000 hold Up 5000\n"
                    "+100 type \"ab\"\n"
                    "+50 press Esc\n"
                    "at 200 shot early\n"
                    "+20 release Esc\n"),
              (Lines{"200 shot early", "220 release 01", "1000 press 48", "1100 press 1E",
                     "1150 press 01", "1160 release 1E", "1250 press 30", "1310 release 30",
                     "6000 release 48"}));
}

// What a part still owes stays in it: the hold's release at 6000 follows the wait at 1200 without
// leaving part 0. A wait with no time of its own takes that of the line before, here 20.
TEST(Script, AWaitStartsAPartThatCountsFromTheMomentItIsMet) {
    EXPECT_EQ(parse("at 1000 hold Up 5000\n"
                    "+200 wait still 500\n"
                    "+100 tap A\n"
                    "at 20 shot early\n"
                    "wait text \"Start: 1\"\n"
                    "at 0 press B\n"
                    "  wait   still 0  # a comment\n"),
              (Lines{"1000 press 48", "1200 wait still 500", "6000 release 48", "1:20 shot early",
                     "1:20 wait text Start: 1", "1:100 press 1E", "1:160 release 1E",
                     "2:0 press 30", "2:0 wait still 0"}));
}

// All four fall on 10 ms, so ordering by time must leave equal times in script order, or A could
// be released before B is pressed.
TEST(Script, ActionsOfOneTimeKeepTheirOrder) {
    EXPECT_EQ(parse("at 10 press A\n+0 press B\n+0 release A\n+0 shot x\n"),
              (Lines{"10 press 1E", "10 press 30", "10 release 1E", "10 shot x"}));
}

// A # inside quotes is typed, as Shift with a key, while one right behind the closing quote starts
// a comment. The last line needs no line break.
TEST(Script, CommentsBlankLinesAndLineEnds) {
    EXPECT_EQ(parse("# a whole line\n"
                    "\n"
                    "   \t\n"
                    "at 5 tap A   # after an action\n"
                    "+5 type \"#1\"# right after the text\r\n"
                    "  +5   shot   x  \r\n"
                    "#at 1 press B"),
              (Lines{"5 press 1E", "10 press 2A", "10 press 04", "15 shot x", "65 release 1E",
                     "70 release 04", "70 release 2A", "160 press 02", "220 release 02"}));
}

TEST(Script, UnknownLinesNameTheLine) {
    const char* bad[] = {
        "at x press A",
        "500 press A",
        "+ press A",
        "+-5 press A",
        "at 5",
        "+5 press",
        "+5 jump A",
        "+5 press a",
        "+5 press Nokey",
        "+5 press A B",
        "+5 tap A 20",
        "+5 hold A",
        "+5 hold A long",
        "+5 type ab",
        "+5 type \"ab",
        "+5 type \"a\"b",
        "+5 type \"caf\xC3\xA9\"",
        "+5 type \"a\" \"b\"",
        "+5 shot",
        "+5 shot a/b",
        "+5 shot \"x\"",
        "+5 shot final",
        "at 5 press \"A\"",
        "+5 Press A",
        "AT 5 press A",
        "+5 shot x y",
        "wait",
        "wait still",
        "wait still x",
        "wait still 5 6",
        "wait still \"5\"",
        "wait text",
        "wait text Start",
        "wait text \"\"",
        "wait text \"a\" b",
        "wait \"text\" \"a\"",
        "wait mode 13h",
        "\"wait\" still 5",
        "+5 wait",
        "at wait still 5",
    };
    for (const char* line : bad) {
        script::Script script =
            script::parse_script(std::string("at 1 tap A\n# fine\n") + line + "\n");
        EXPECT_EQ(script.error_line, 3) << line;
        EXPECT_TRUE(script.lines.empty()) << line;
        EXPECT_EQ(script.error, std::string("script line 3 not understood: ") + line);
    }
}

// A second has 1,193,182 clocks and fractions are dropped: 1 ms is 1193.182 clocks and gives 1193.
TEST(Script, ClockOfMilliseconds) {
    EXPECT_EQ(script::clock_of_milliseconds(0), 0u);
    EXPECT_EQ(script::clock_of_milliseconds(1), 1193u);
    EXPECT_EQ(script::clock_of_milliseconds(1000), 1193182u);
    EXPECT_EQ(script::clock_of_milliseconds(1500), 1789773u);
    EXPECT_EQ(script::clock_of_milliseconds(600000), 715909200u);
    // Where milliseconds times 1,193,182 leave 64 bits, and the clock's own end.
    EXPECT_EQ(script::clock_of_milliseconds(15460126010709), 18446744073709786u);
    EXPECT_EQ(script::clock_of_milliseconds(script::MaxMilliseconds), 18446744073708592856u);
    // Past the last usable millisecond the result is pinned to the largest 64-bit value.
    EXPECT_EQ(script::clock_of_milliseconds(script::MaxMilliseconds + 1), UINT64_MAX);
}

// Times add up line after line, up to the end of the 64-bit clock and no further: the last
// action of a line (a tap's or a hold's release, the last typed key) must come by then.
TEST(Script, TimesGoAsFarAsTheClockAndNoFurther) {
    std::string sixteen;
    for (int i = 0; i < 16; i++) sixteen += "+999999999999 tap A\n";
    EXPECT_EQ(parse(sixteen).back(), "16000000000044 release 1E");

    // 15,460 lines of +999999999999 leave 126,010,723,460 ms to the clock's end.
    std::string far;
    for (int i = 0; i < 15460; i++) far += "+999999999999 press A\n";
    // A tap needs 60 ms beyond its start, so 126,010,723,400 is its last; typing "ab" needs 150 +
    // 60, so 126,010,723,250 is. An empty text is still held to its line's own time, but the
    // length of a wait's stillness does not count.
    const struct {
        const char* line;
        bool understood;
    } cases[] = {
        {"+126010723460 press A", true},
        {"+126010723461 press A", false},
        {"+126010723400 tap A", true},
        {"+126010723401 tap A", false},
        {"+126010721460 hold A 2000", true},
        {"+126010721460 hold A 2001", false},
        {"+126010723250 type \"ab\"", true},
        {"+126010723251 type \"ab\"", false},
        {"+126010723461 type \"\"", false},
        {"+126010723461 wait still 0", false},
        {"+126010723460 wait still 999999999999", true},
    };
    for (const auto& c : cases) {
        // The press added behind must not change the outcome: the error names the first line at
        // fault.
        script::Script script = script::parse_script(far + c.line + "\n+0 press B\n");
        if (c.understood) {
            EXPECT_EQ(script.error_line, 0) << c.line << ": " << script.error;
        } else {
            EXPECT_EQ(script.error_line, 15461) << c.line;
            EXPECT_EQ(script.error, std::string("script line 15461 goes past the end of the "
                                                "machine's clock, 15460126010708000 ms: ") +
                                        c.line);
        }
    }
    // After a wait the times count from the moment it was met.
    EXPECT_EQ(script::parse_script(far + "wait still 0\n+999999999999 tap A\n").error_line, 0);
}

// What a line not understood shows of itself: control bytes, C1 controls and broken UTF-8
// escaped, so that no line can work the terminal; printable UTF-8 as it is; a long line cut.
TEST(Script, ALineNotUnderstoodIsShownSafely) {
    // Being well-formed is not enough: C2 9B is valid UTF-8 but a control character, so it is
    // escaped. A line of 120 bytes is shown whole; one of 121 is cut to 120 with its full length
    // behind. Some literals are split because a hex escape would swallow the 2 after it.
    const struct {
        std::string line;
        std::string shown;
    } cases[] = {
        {"\x1B]2;owned\x07", "\\x1B]2;owned\\x07"},
        {"+0 press \x1B[2J", "+0 press \\x1B[2J"},
        {"+5 type \"tab\there\"", "+5 type \"tab\\x09here\""},
        {std::string("+0 tap A\0B", 10), "+0 tap A\\x00B"},
        {"+0 tap \x7F", "+0 tap \\x7F"},
        {"+5 type \"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"",
         "+5 type \"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"+0 tap \xC2\x9B"
         "2J",
         "+0 tap \\xC2\\x9B"
         "2J"},
        {"+0 tap \x9B"
         "2J",
         "+0 tap \\x9B"
         "2J"},
        {"+0 tap \xC0\xAF \xE0\x80\xAF", "+0 tap \\xC0\\xAF \\xE0\\x80\\xAF"},
        {"+0 tap \xED\xA0\x80 \xF4\x90\x80\x80", "+0 tap \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80"},
        {"+0 tap \xE2\x82", "+0 tap \\xE2\\x82"},
        {"+0 shoot " + std::string(111, 'x'), "+0 shoot " + std::string(111, 'x')},
        {"+0 shoot " + std::string(111, 'x') + "\x1B",
         "+0 shoot " + std::string(111, 'x') + "... (121 bytes)"},
        {"+0 type \"" + std::string(size_t(1) << 20, 'a'),
         "+0 type \"" + std::string(111, 'a') + "... (1048585 bytes)"},
    };
    for (const auto& c : cases) {
        script::Script script = script::parse_script("at 1 tap A\n" + c.line + "\n");
        EXPECT_EQ(script.error_line, 2) << c.shown;
        EXPECT_EQ(script.error, "script line 2 not understood: " + c.shown);
    }
}

// The last line and the break before it take 11 bytes, so the script fills the limit exactly. One
// more line break is accepted, but Up in place of A puts a character past the limit.
TEST(Script, NoMoreThanTheLargestScriptFile) {
    std::string most(script::MaxScriptBytes - 11, '#');
    EXPECT_EQ(parse(most + "\nat 1 tap A"), (Lines{"1 press 1E", "61 release 1E"}));
    EXPECT_EQ(parse(most + "\nat 1 tap A\n"), (Lines{"1 press 1E", "61 release 1E"}));
    script::Script over = script::parse_script(most + "\nat 1 tap Up\n");
    EXPECT_EQ(over.error_line, 2);
    EXPECT_EQ(over.error, "script line 2 goes past the first 8 MiB, the most a script holds");
}

} // namespace

// The bytes the program holds at most, counted by operator new, for the cost of a script.
namespace {
// Signed, because Held is set back to 0 for each case and blocks taken earlier may be freed after
// that.
int64_t Held = 0, MostHeld = 0;
}

void* operator new(size_t size) {
    // The size is kept in front of the block, in a header as wide as the strictest ordinary
    // alignment, so the pointer handed out stays aligned for any ordinary type.
    void* block = std::malloc(size + sizeof(std::max_align_t));
    if (!block) throw std::bad_alloc();
    *static_cast<size_t*>(block) = size;
    Held += int64_t(size);
    MostHeld = std::max(MostHeld, Held);
    return static_cast<char*>(block) + sizeof(std::max_align_t);
}

void operator delete(void* block) noexcept {
    if (!block) return;
    // Steps back to the address malloc gave, the only one free accepts. The size has to be read
    // before the block goes.
    void* start = static_cast<char*>(block) - sizeof(std::max_align_t);
    Held -= int64_t(*static_cast<size_t*>(start));
    std::free(start);
}

// Compilers may call this form when they know the size; the header holds it already, so both forms
// count alike.
void operator delete(void* block, size_t) noexcept {
    operator delete(block);
}

namespace {

// A script read and played to its last action holds a few times its own bytes at most,
// however many keys its lines give.
TEST(Script, WhatAScriptCostsIsInProportionToItsSize) {
    // The type line has 13 fixed bytes, so its text is exactly Size long; the last of its Size -
    // 13 capitals starts at (Size - 14) * 150. A tap line is 9 bytes and moves time on by 1 ms;
    // the holds all start at 0, so their releases pile up at 9.
    const size_t Size = size_t(1) << 20;
    const struct {
        const char* what;
        std::string text;
        uint64_t last; // the time of its last action
    } cases[] = {
        {"one type line of capitals", "at 0 type \"" + std::string(Size - 13, 'A') + "\"\n",
         (Size - 14) * 150 + 60},
        {"taps",
         [&] {
             std::string taps;
             while (taps.size() + 9 <= Size) taps += "+1 tap A\n";
             return taps;
         }(),
         Size / 9 + 60},
        {"holds",
         [&] {
             std::string holds;
             while (holds.size() + 12 <= Size) holds += "+0 hold A 9\n";
             return holds;
         }(),
         9},
    };
    for (const auto& c : cases) {
        // The case texts are allocated by now, so the reset leaves them out of the count.
        Held = MostHeld = 0;
        {
            script::Script script = script::parse_script(c.text);
            ASSERT_EQ(script.error_line, 0) << c.what;
            script::Timeline timeline(std::move(script));
            timeline.start_part(0);
            uint64_t last = 0;
            while (timeline.next_milliseconds()) last = timeline.take().milliseconds;
            // Proves that the script was played to its end, as dropped actions would also keep the
            // memory low.
            EXPECT_EQ(last, c.last) << c.what;
        }
        // Each capital gives four actions, about four million in all, so a full list of them, each
        // with a time and a name, would break this bound.
        EXPECT_LT(MostHeld, int64_t(5 * c.text.size())) << c.what;
    }
}

} // namespace
