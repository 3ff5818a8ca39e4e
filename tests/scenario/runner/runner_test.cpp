// The headless runner end to end, on small programs of the tests' own: keys typed at
// their exact times, captures, the end files and what a failed one does, determinism,
// --time and --until, and times far on.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "host/script/script.h"
#include "pc/machine.h"
#include "support/headless_run.h"

namespace {

using support::RunPlan;
using support::RunResult;

// Asks for a name on the text screen, echoes what is typed until Enter, beeps and ends.
int NameProgram(int, char**) {
    pc::textmode(pc::TextMode80x25);
    pc::cputs("Name: ");
    for (;;) {
        int c = pc::getch();
        if (c == '\r') break;
        if (c == 0)
            pc::getch();
        else
            pc::putch(char(c));
    }
    pc::sound(440);
    pc::delay(100);
    pc::nosound();
    pc::printf("done\n");
    return 7;
}

const char* NameScript = "# types a name\n"
                         "at 500 type \"Ab 1\"\n"
                         "+900 shot typed\n"
                         "+100 tap Enter\n";

TEST(Runner, TypesShootsAndEnds) {
    RunResult run = support::run_in_process(NameProgram, {.script = NameScript});
    EXPECT_EQ(run.status, 7) << run.errors;
    EXPECT_EQ(run.output, "done\n");
    EXPECT_EQ(run.errors, "");
    std::string typed = run.shot_text("typed");
    EXPECT_EQ(typed.substr(0, typed.find('\n')), "Name: Ab 1");
    EXPECT_EQ(std::count(typed.begin(), typed.end(), '\n'), 25);
    EXPECT_EQ(run.final_text(), typed);
    render::Image picture = run.shot("typed");
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, 400);
    // "Name: Ab 1" in light grey on black: the ten cells of the first row have lit pixels.
    int lit = int(std::count(picture.pixels.begin(), picture.pixels.begin() + 720 * 16, 0xAAAAAAu));
    EXPECT_GT(lit, 100);
    std::vector<support::Tone> tones = run.speaker();
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_DOUBLE_EQ(tones[0].hertz, 440.1);
    EXPECT_GE(tones[0].microseconds, 1500000u);
    EXPECT_LT(tones[0].microseconds, 1600000u);
    EXPECT_DOUBLE_EQ(tones[1].hertz, 0.0);
    EXPECT_NEAR(double(tones[1].microseconds - tones[0].microseconds), 100000.0, 1000.0);
}

TEST(Runner, SameScriptTwiceGivesTheSameFiles) {
    RunResult first = support::run_in_process(NameProgram, {.script = NameScript});
    RunResult second = support::run_in_process(NameProgram, {.script = NameScript});
    for (const char* name : {"typed.png", "typed.txt", "final.txt", "speaker.log"}) {
        std::string a = RunResult::file_text(first.out / name),
                    b = RunResult::file_text(second.out / name);
        EXPECT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, b) << name;
    }
    EXPECT_EQ(first.output, second.output);
    EXPECT_EQ(first.status, second.status);
}

// Records the clock and the byte of every keyboard interrupt.
std::vector<std::pair<uint64_t, uint8_t>> KeyBytes;

void RecordKey() {
    KeyBytes.push_back({pc::Machine::current().clock(), pc::inp(0x60)});
    pc::outp(0x20, 0x20);
}

// Waits in long steps: the host's deadline must still cut them at the scripted times.
int KeyClockProgram(int, char**) {
    KeyBytes.clear();
    pc::setvect(0x09, RecordKey);
    while (pc::Machine::current().clock() < 3 * pc::cost::ClocksPerSecond) pc::spend(400000);
    return 0;
}

TEST(Runner, KeysGoDownAtTheirExactClock) {
    RunResult run = support::run_in_process(KeyClockProgram, {.script = "at 1500 press Down\n"
                                                                        "+80 release Down\n"
                                                                        "+333 tap Esc\n"
                                                                        "at 2001 hold 1 7\n"});
    EXPECT_EQ(run.status, 0) << run.errors;
    using script::clock_of_milliseconds;
    std::vector<std::pair<uint64_t, uint8_t>> expected = {
        {clock_of_milliseconds(1500), 0x50}, {clock_of_milliseconds(1580), 0xD0},
        {clock_of_milliseconds(1913), 0x01}, {clock_of_milliseconds(1973), 0x81},
        {clock_of_milliseconds(2001), 0x02}, {clock_of_milliseconds(2008), 0x82},
    };
    EXPECT_EQ(KeyBytes, expected);
}

// A time far on stays far on: the last line's tap comes 15,460,126,010,709 ms after the
// start, where milliseconds times 1,193,182 leave 64 bits, and so not within the run.
TEST(Runner, ATimeFarOnIsNotWrappedRoundToTheStart) {
    std::string script;
    for (int i = 0; i < 15; i++) script += "+999999999999 release A\n";
    script += "+460126010724 tap B\n";
    RunResult run = support::run_in_process(KeyClockProgram, {.script = script});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(KeyBytes.empty());
}

void SPEND_UNTIL(uint64_t milliseconds) {
    while (pc::Machine::current().clock() < script::clock_of_milliseconds(milliseconds))
        pc::spend(1000);
}

// "Ready" on the text screen at 1234 ms; from 2005 ms a white pixel more every 50 ms in
// mode 13h, the last at 2755 ms; then a still screen.
int ScreensProgram(int, char**) {
    KeyBytes.clear();
    pc::setvect(0x09, RecordKey);
    pc::textmode(pc::TextMode80x25);
    SPEND_UNTIL(1234);
    pc::cputs("Ready");
    SPEND_UNTIL(2005);
    pc::video_mode(pc::ModeGraphics320x200);
    for (int i = 0; i < 16; i++) {
        SPEND_UNTIL(2005 + 50 * i);
        pc::video_memory()[i] = 15;
        pc::video_written(1);
    }
    SPEND_UNTIL(4000);
    return 0;
}

// A wait looks every 10 ms from its own time; the lines after it count from the look that
// met it, and what the part before it started goes on at its own times.
TEST(Runner, WaitsTimeTheRestOfTheScriptFromTheScreenTheyWaitFor) {
    RunResult run = support::run_in_process(ScreensProgram, {.script = "at 1000 hold D 2500\n"
                                                                       "wait text \"Ready\"\n"
                                                                       "+100 tap A\n"
                                                                       "wait still 300\n"
                                                                       "+0 shot settled\n"
                                                                       "+20 tap B\n"
                                                                       "at 50 tap C\n"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "zumbrak-headless: wait text \"Ready\" met at 1.240 s\n"
                          "zumbrak-headless: wait still 300 met at 3.060 s\n");
    using script::clock_of_milliseconds;
    // "Ready" is first seen at 1240 ms; the last pixel at 2760 ms, and 300 ms later the
    // screen has stayed still.
    std::vector<std::pair<uint64_t, uint8_t>> expected = {
        {clock_of_milliseconds(1000), 0x20}, {clock_of_milliseconds(1340), 0x1E},
        {clock_of_milliseconds(1400), 0x9E}, {clock_of_milliseconds(3080), 0x30},
        {clock_of_milliseconds(3110), 0x2E}, {clock_of_milliseconds(3140), 0xB0},
        {clock_of_milliseconds(3170), 0xAE}, {clock_of_milliseconds(3500), 0xA0},
    };
    EXPECT_EQ(KeyBytes, expected);
    render::Image settled = run.shot("settled");
    ASSERT_EQ(settled.pixels.size(), 320u * 200u);
    EXPECT_EQ(std::count(settled.pixels.begin(), settled.pixels.end(), 0xFFFFFFu), 16);
}

TEST(Runner, AWaitNeverMetIsReportedAtTheEnd) {
    RunResult run = support::run_in_process(
        ScreensProgram, {.script = "wait text \"Ready\"\nwait text \"Steady\"\n+0 tap A\n"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "zumbrak-headless: wait text \"Ready\" met at 1.240 s\n"
                          "zumbrak-headless: wait text \"Steady\" never met\n");
    EXPECT_TRUE(KeyBytes.empty());
}

// Draws a random pattern seeded by the calendar in mode 13h, shows a colour, and
// prints what it saw.
int GraphicsProgram(int, char**) {
    int32_t start = pc::time();
    pc::srand(unsigned(start));
    pc::video_mode(pc::ModeGraphics320x200);
    uint8_t* screen = pc::video_memory();
    for (uint32_t i = 0; i < pc::PlaneBytes; i++) screen[i] = uint8_t(pc::rand() & 3);
    pc::video_written(pc::PlaneBytes);
    pc::outp(0x3C8, 1);
    for (uint8_t component : {0x3F, 0x2A, 0x00}) pc::outp(0x3C9, component);
    pc::sound(1000);
    pc::delay(2000);
    pc::nosound();
    pc::printf("time %lu\n", (unsigned long)start);
    return 0;
}

TEST(Runner, TimeSeedsTheProgramAndRunsRepeatExactly) {
    RunPlan plan{.script = "at 1000 shot pattern\n"};
    plan.time = 852076800;
    RunResult first = support::run_in_process(GraphicsProgram, plan);
    RunResult second = support::run_in_process(GraphicsProgram, plan);
    plan.time = 852076801;
    RunResult other = support::run_in_process(GraphicsProgram, plan);
    EXPECT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(first.output, "time 852076800\n");
    EXPECT_EQ(other.output, "time 852076801\n");
    std::string png = RunResult::file_text(first.out / "pattern.png");
    EXPECT_EQ(png, RunResult::file_text(second.out / "pattern.png"));
    EXPECT_NE(png, RunResult::file_text(other.out / "pattern.png"));
    EXPECT_EQ(first.file_text(first.out / "speaker.log"),
              second.file_text(second.out / "speaker.log"));

    render::Image image = first.shot("pattern");
    ASSERT_EQ(image.pixels.size(), 320u * 200u);
    std::vector<uint32_t> colours = image.pixels;
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    // Colour 0 of the default DAC is black; colour 1 was set to 3Fh 2Ah 00h.
    EXPECT_TRUE(std::binary_search(colours.begin(), colours.end(), 0x000000u));
    EXPECT_TRUE(std::binary_search(colours.begin(), colours.end(), 0xFFAA00u));
    EXPECT_EQ(colours.size(), 4u);
    // In graphics there is no text capture and no final text screen.
    EXPECT_FALSE(std::filesystem::exists(first.out / "pattern.txt"));
    EXPECT_FALSE(std::filesystem::exists(first.out / "final.txt"));
    EXPECT_EQ(first.speaker().size(), 2u);
}

int ForeverProgram(int, char**) {
    pc::textmode(pc::TextMode80x25);
    pc::cputs("waiting");
    pc::sound(200);
    for (;;) pc::spend(pc::cost::SharedRead);
}

TEST(Runner, UntilStopsTheRunWithStatusThree) {
    RunPlan plan{.script = "at 2499 shot before\nat 2501 shot after\n"};
    plan.until = 2.5;
    RunResult run = support::run_in_process(ForeverProgram, plan);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.errors.find("--until"), std::string::npos) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(run.out / "before.png"));
    EXPECT_FALSE(std::filesystem::exists(run.out / "after.png"));
    EXPECT_EQ(run.final_text().substr(0, 8), "waiting\n");
    std::vector<support::Tone> tones = run.speaker();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_NEAR(tones[0].hertz, 200.0, 0.1);
}

bool Started;

int MarkStarted(int, char**) {
    Started = true;
    return 0;
}

TEST(Runner, AScriptLineNotUnderstoodStopsBeforeTheProgram) {
    Started = false;
    RunResult run =
        support::run_in_process(MarkStarted, {.script = "at 100 tap A\n+100 tap Shift\n"});
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(Started);
    EXPECT_NE(run.errors.find("line 2"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("+100 tap Shift"), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(run.out / "speaker.log"));
}

TEST(Runner, CaptureThatCannotBeWrittenIsAFailure) {
    RunPlan plan{.script = "at 10 shot menu\n"};
    RunResult run = support::run_in_process(
        [](int, char**) {
            // The capture's name is taken by a directory.
            std::filesystem::create_directories("../out/menu.png");
            pc::delay(20);
            return 0;
        },
        plan);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("menu.png"), std::string::npos) << run.errors;
}

std::function<void()> Blocking;

// Puts something in the way of the run's files, then draws and ends as GraphicsProgram.
int BlockedProgram(int argc, char** argv) {
    Blocking();
    return GraphicsProgram(argc, argv);
}

// A capture or an end file that cannot be written fails the run with status 2 and says
// which, when the program ends by itself after 2 s and when --until stops it at 1 s alike.
TEST(Runner, AnOutputThatCannotBeWrittenFailsTheRunHoweverItEnds) {
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const struct {
        const char* what;
        std::function<void()> block;
        const char* named;
    } cases[] = {
        {"a folder where the capture goes",
         [] { std::filesystem::create_directories("../out/noise.png"); }, "noise.png"},
        {"a folder where speaker.log goes",
         [] { std::filesystem::create_directories("../out/speaker.log"); }, "speaker.log"},
        {"a file-size limit below the capture's size",
         [&] {
             struct rlimit small = saved;
             small.rlim_cur = 4096;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         "noise.png"},
    };
    for (const auto& c : cases) {
        for (double until : {600.0, 1.0}) {
            Blocking = c.block;
            RunPlan plan{.script = "at 500 shot noise\n"};
            plan.until = until;
            RunResult run = support::run_in_process(BlockedProgram, plan);
            setrlimit(RLIMIT_FSIZE, &saved);
            EXPECT_EQ(run.status, 2) << c.what << ", until " << until;
            EXPECT_NE(run.errors.find(std::string("cannot write ") + run.out.string() + "/" +
                                      c.named + "\n"),
                      std::string::npos)
                << run.errors;
        }
    }
    // An output folder in which nothing can be made.
    for (double until : {600.0, 1.0}) {
        headless::Run run;
        run.script = "at 500 shot noise\n";
        run.out_dir = "/proc/self";
        run.until_seconds = until;
        run.arguments = {"zumbrak"};
        run.output = std::tmpfile();
        run.errors = std::tmpfile();
        EXPECT_EQ(headless::run_program(GraphicsProgram, run), 2) << "until " << until;
        std::fclose(run.output);
        std::fclose(run.errors);
    }
}

// Links planted where the runner's files go: each is replaced by the runner's own file;
// the file a link names is left as it was, and a dangling one makes nothing.
TEST(Runner, LinksAtTheOutputNamesAreReplacedNotFollowed) {
    RunPlan plan{.script = "at 10 shot typed\n"};
    RunResult run = support::run_in_process(
        [](int, char**) {
            std::ofstream("../victim") << "mine";
            std::filesystem::create_directories("../elsewhere");
            for (const char* name : {"typed.png", "final.txt"})
                std::filesystem::create_symlink("../victim", std::string("../out/") + name);
            for (const char* name : {"typed.txt", "speaker.log"})
                std::filesystem::create_symlink(std::string("../elsewhere/") + name,
                                                std::string("../out/") + name);
            pc::cputs("kept");
            pc::delay(20);
            return 0;
        },
        plan);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(RunResult::file_text(run.dir / ".." / "victim"), "mine");
    EXPECT_TRUE(std::filesystem::is_empty(run.dir / ".." / "elsewhere"));
    for (const char* name : {"typed.png", "typed.txt", "final.txt", "speaker.log"}) {
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status(run.out / name)))
            << name;
    }
    EXPECT_EQ(run.final_text().substr(0, 4), "kept");
    EXPECT_EQ(run.shot("typed").width, 720);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.out), {}), 4);
}

} // namespace
