// Reading scripts: every action form, absolute and relative times, comments, and the
// lines that are not understood.
#include <gtest/gtest.h>

#include "host/script/script.h"

namespace {

using script::Action;

// An action as text, for comparing whole scripts: "1500 press 48", "1580 release E0 48",
// "2000 shot menu", "100 wait still 500", and after the first wait the part before the
// time: "1:0 press 1E".
std::string describe(const Action& action) {
    // snprintf cuts the text at 63 characters, so names that differ only beyond that would compare
    // as equal.
    char text[64];
    // Part 0, before the first wait, gets no prefix, so scripts without waits read as plain times.
    std::string part = action.part ? std::to_string(action.part) + ":" : "";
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

// The actions are listed in the order parse_script returns them, without sorting here, so the
// comparisons below check the order too. A parse error is reported but does not stop the test; the
// list is then compared as well.
std::vector<std::string> parse(const std::string& text) {
    script::Script script = script::parse_script(text);
    EXPECT_EQ(script.error_line, 0) << script.error;
    std::vector<std::string> lines;
    for (const Action& action : script.actions) lines.push_back(describe(action));
    return lines;
}

using Lines = std::vector<std::string>;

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
    // A tap lasts 60 ms, and typed characters start 150 ms apart: "ab" from 0 gives presses at 0
    // and 150 and releases at 60 and 210. Shift (2A) goes down before its character's key and
    // comes up after it, at the same times, and is pressed anew for each shifted character.
    for (const Case& c : cases) EXPECT_EQ(parse(c.script), c.actions) << c.script;
}

TEST(Script, RelativeTimesFollowThePreviousLineNotItsLastKey) {
    // A + counts from the time written on the line before: 1000 + 100 is 1100 although the hold
    // lasts until 6000, and + 50 is 1150 although the typing runs until 1310. After "at 200" the
    // next + 20 gives 220. The result is sorted by time, so keys of different lines interleave.
    EXPECT_EQ(parse("at 1000 hold Up 5000\n"
                    "+100 type \"ab\"\n"
                    "+50 press Esc\n"
                    "at 200 shot early\n"
                    "+20 release Esc\n"),
              (Lines{"200 shot early", "220 release 01", "1000 press 48", "1100 press 1E",
                     "1150 press 01", "1160 release 1E", "1250 press 30", "1310 release 30",
                     "6000 release 48"}));
}

TEST(Script, AWaitStartsAPartThatCountsFromTheMomentItIsMet) {
    // The wait at 1200 ends part 0, yet the hold's release at 6000 stays in that part. Times then
    // start again from 0, so +100 is 1:100. A wait without a time takes that of the line before,
    // here 1:20, and so sorts ahead of the tap at 1:100.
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

TEST(Script, ActionsOfOneTimeKeepTheirOrder) {
    // The sort by time has to be stable: were equal times reordered, A's release could come before
    // its press and leave the key down.
    EXPECT_EQ(parse("at 10 press A\n+0 press B\n+0 release A\n+0 shot x\n"),
              (Lines{"10 press 1E", "10 press 30", "10 release 1E", "10 shot x"}));
}

TEST(Script, CommentsBlankLinesAndLineEnds) {
    // A # inside quotes is typed, as Shift with 04, while one right after the closing quote starts
    // a comment. Tabs, extra blanks, a carriage return before the newline and a last line without
    // a newline are accepted.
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
    // Besides missing, extra and misspelt words, the list holds quotes where a bare word belongs
    // and the reverse, characters that no key types, and the shot name "final", refused although
    // it is formed like the accepted "menu".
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
        "+5 type \"tab\there\"",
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
        // The bad line comes third, after a valid action and a comment, so the expected 3 shows
        // that comment lines are counted too.
        script::Script script =
            script::parse_script(std::string("at 1 tap A\n# fine\n") + line + "\n");
        EXPECT_EQ(script.error_line, 3) << line;
        EXPECT_TRUE(script.actions.empty()) << line;
        EXPECT_EQ(script.error, std::string("script line 3 not understood: ") + line);
    }
}

TEST(Script, ClockOfMilliseconds) {
    // At 1193182 clocks a second, 1 ms is 1193.182 and the fraction is cut. Scaling that rounded
    // 1193 up would make a second 182 clocks short, so the whole product has to be divided. For
    // 600000 ms that product is about 7.2e11, beyond 32 bits.
    EXPECT_EQ(script::clock_of_milliseconds(0), 0u);
    EXPECT_EQ(script::clock_of_milliseconds(1), 1193u);
    EXPECT_EQ(script::clock_of_milliseconds(1000), 1193182u);
    EXPECT_EQ(script::clock_of_milliseconds(1500), 1789773u);
    EXPECT_EQ(script::clock_of_milliseconds(600000), 715909200u);
}

} // namespace
