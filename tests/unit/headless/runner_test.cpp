// The runner's command line and the lines of speaker.log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "host/headless/host.h"
#include "host/headless/runner.h"

namespace {

// Checks the command line at two depths. CommandLine calls the parser alone and keeps what it
// filled in, while the refused command lines go through headless_main with NeverRun as the
// program, so one that is let through by mistake fails its test. The speaker.log test needs
// neither: it formats lines straight from a clock and a frequency.
int NeverRun(int, char**) {
    ADD_FAILURE() << "the program ran";
    return 0;
}

// Parses in its constructor and keeps the outcome. The pointers in argv reach into the by-value
// parameter and end with it, so whatever a test reads later has to be held by run and error
// themselves.
struct CommandLine {
    headless::Run run;
    std::string error;
    bool ok;
    explicit CommandLine(std::vector<std::string> arguments) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        ok = headless::parse_command_line(int(argv.size()), argv.data(), run, error);
    }
};

TEST(CommandLine, Defaults) {
    CommandLine line({"./zumbrak-headless"});
    ASSERT_TRUE(line.ok) << line.error;
    EXPECT_EQ(line.run.script, "");
    EXPECT_EQ(line.run.out_dir, ".");
    EXPECT_FALSE(line.run.epoch);
    EXPECT_EQ(line.run.until_seconds, 600);
    // Without --name the program's first argument is the runner's own, as it was typed.
    EXPECT_EQ(line.run.arguments, std::vector<std::string>{"./zumbrak-headless"});
}

TEST(CommandLine, EveryOptionAndTheProgramsArguments) {
    // The process id in the name keeps test processes running side by side from sharing the file.
    auto script =
        std::filesystem::temp_directory_path() / ("zumbrak-cl-" + std::to_string(getpid()));
    // The stream is a temporary that closes at the end of this statement, so the script is on disk
    // before the parser opens it.
    std::ofstream(script) << "at 1 tap A\n";
    CommandLine line({"runner", "--until", "2.5", "--script", script.string(), "--out", "shots",
                      "--time", "2147483647", "--name", "C:\\ZUMBRAK.EXE", "--", "/?", "--until",
                      "--"});
    // Removed before the first ASSERT, which would return early and leave it behind. The parser
    // has already read it: run.script holds the text, not the path.
    std::filesystem::remove(script);
    ASSERT_TRUE(line.ok) << line.error;
    EXPECT_EQ(line.run.script, "at 1 tap A\n");
    EXPECT_EQ(line.run.out_dir, "shots");
    EXPECT_EQ(line.run.epoch, 2147483647);
    EXPECT_EQ(line.run.until_seconds, 2.5);
    // --name replaces the first argument, and the first "--" ends the runner's options. What
    // follows goes to the program untouched, even "--until" and a second "--".
    EXPECT_EQ(line.run.arguments,
              (std::vector<std::string>{"C:\\ZUMBRAK.EXE", "/?", "--until", "--"}));
}

// --time and --until take decimal numbers as they are written, nothing around them.
TEST(CommandLine, NumbersInFull) {
    // Leading zeros don't make a number octal, so 007.50 is 7.5, and the second case holds the
    // largest value of each option.
    const struct {
        const char* time;
        const char* until;
        int64_t epoch;
        double seconds;
    } cases[] = {
        {"0", "0", 0, 0},
        {"0002147483647", "1000000000", 2147483647, 1e9},
        {"852076800", "0.001", 852076800, 0.001},
        {"1", "007.50", 1, 7.5},
    };
    for (const auto& c : cases) {
        CommandLine line({"r", "--time", c.time, "--until", c.until});
        ASSERT_TRUE(line.ok) << c.time << " " << c.until << ": " << line.error;
        EXPECT_EQ(line.run.epoch, c.epoch);
        // Compared exactly: "0.001" has to give the same double as the literal 0.001.
        EXPECT_EQ(line.run.until_seconds, c.seconds);
    }
}

// Each ends the runner with status 2 and the message, before any program runs.
TEST(CommandLine, NotUnderstood) {
    // Serves twice: as a directory given in place of a script, and as the place for the file that
    // is too large.
    auto folder =
        std::filesystem::temp_directory_path() / ("zumbrak-cl-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::string large = (folder / "large").string();
    {
        // The inner block closes the file, so all of it is written before the runner reads it.
        std::ofstream file(large, std::ios::binary);
        std::string line = "+1 tap A\n";
        // Stops at the first multiple of 9 bytes above the limit. For 8 MiB, 8388608 bytes, that
        // is 932068 lines or 8388612 bytes, only 4 too many.
        for (size_t size = 0; size <= headless::MaxScriptBytes; size += line.size()) file << line;
    }
    const std::string Epoch = "--time takes whole seconds since 1970, 0 to 2147483647, not ";
    // Besides malformed numbers, the cases try values just past a limit, such as 1000000000.001
    // and 2147483648, and one too long for 64 bits. /dev/zero never ends, so the size limit has to
    // stop the reading itself. Control bytes are expected back as text: the single byte 1B is
    // shown as the four characters \x1B.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"r", "--script"}, "--script needs a value"},
        {{"r", "--name"}, "--name needs a value"},
        {{"r", "--script", "/nonexistent/script"},
         "cannot read the script /nonexistent/script: No such file or directory"},
        {{"r", "--script", folder.string()},
         "cannot read the script " + folder.string() + ": Is a directory"},
        {{"r", "--script", "/dev/zero"}, "the script /dev/zero is larger than 8 MiB"},
        {{"r", "--script", large}, "the script " + large + " is larger than 8 MiB"},
        {{"r", "--until", "-1"}, "--until takes seconds of virtual time, not -1"},
        {{"r", "--until", "ten"}, "--until takes seconds of virtual time, not ten"},
        {{"r", "--until", ""}, "--until takes seconds of virtual time, not "},
        {{"r", "--until", "nan"}, "--until takes seconds of virtual time, not nan"},
        {{"r", "--until", " 5"}, "--until takes seconds of virtual time, not  5"},
        {{"r", "--until", "5 "}, "--until takes seconds of virtual time, not 5 "},
        {{"r", "--until", "+5"}, "--until takes seconds of virtual time, not +5"},
        {{"r", "--until", "0x10"}, "--until takes seconds of virtual time, not 0x10"},
        {{"r", "--until", "1e3"}, "--until takes seconds of virtual time, not 1e3"},
        {{"r", "--until", "1e300"}, "--until takes seconds of virtual time, not 1e300"},
        {{"r", "--until", "inf"}, "--until takes seconds of virtual time, not inf"},
        {{"r", "--until", ".5"}, "--until takes seconds of virtual time, not .5"},
        {{"r", "--until", "5."}, "--until takes seconds of virtual time, not 5."},
        {{"r", "--until", "1.2.3"}, "--until takes seconds of virtual time, not 1.2.3"},
        {{"r", "--until", "1000000000.001"},
         "--until takes seconds of virtual time, not 1000000000.001"},
        {{"r", "--until", "\x1B[2J"}, "--until takes seconds of virtual time, not \\x1B[2J"},
        {{"r", "--time", "1.5"}, Epoch + "1.5"},
        {{"r", "--time", "-1"}, Epoch + "-1"},
        {{"r", "--time", "2147483648"}, Epoch + "2147483648"},
        {{"r", "--time", "9223372036854775807"}, Epoch + "9223372036854775807"},
        {{"r", "--time", "99999999999999999999"}, Epoch + "99999999999999999999"},
        {{"r", "--time", ""}, Epoch},
        {{"r", "--time", " 5"}, Epoch + " 5"},
        {{"r", "--time", "5\n"}, Epoch + "5\\x0A"},
        {{"r", "--time", "+5"}, Epoch + "+5"},
        {{"r", "--time", "0x10"}, Epoch + "0x10"},
        {{"r", "--time", "5e3"}, Epoch + "5e3"},
        {{"r", "--frobnicate"}, "unknown argument --frobnicate"},
        {{"r", "/prg"}, "unknown argument /prg"},
        {{"r", "\x1B]2;owned\x07"}, "unknown argument \\x1B]2;owned\\x07"},
        {{"r", "--script", "/nonexistent/\x1B[2J"},
         "cannot read the script /nonexistent/\\x1B[2J: No such file or directory"},
    };
    for (const auto& c : cases) {
        // The cases are const and argv needs writable characters, so each run gets its own copy.
        std::vector<std::string> arguments = c.arguments;
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        // The capture covers this one call and has to be ended before the next case starts
        // another.
        testing::internal::CaptureStderr();
        int status = headless::headless_main(int(argv.size()), argv.data(), NeverRun);
        std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, headless::StatusRunnerError) << c.arguments.back();
        // The newline pins the end of the message. Without it, the message expected for an empty
        // value would also be found in one that names a value.
        EXPECT_NE(errors.find("zumbrak-headless: " + c.message + "\n"), std::string::npos)
            << errors;
    }
    // The loop uses only EXPECT, so a failing case still gets here.
    std::filesystem::remove_all(folder);
}

TEST(SpeakerLog, MicrosecondsRoundDownAndOneDecimal) {
    // A line's time is clock * 1000000 / 1193182 rounded down: clock 1193181 gives 999999.16 and
    // so 999999. The frequency is rounded to one decimal, 1193182 / 2711 = 440.126 to 440.1. The
    // clock 1193182000000000 is 1000000000 seconds, the most that --until takes.
    struct Case {
        uint64_t clock;
        double hertz;
        const char* line;
    } cases[] = {
        {0, 0.0, "0 0.0\n"},
        {1, 440.0, "0 440.0\n"},
        {1193181, 1000.2, "999999 1000.2\n"},
        {1193182, 1193182.0 / 2711, "1000000 440.1\n"},
        {1435944, 0.0, "1203457 0.0\n"},
        {715909200, 18.2, "600000000 18.2\n"},
        // Past 15.46 million seconds, where microseconds times 1,193,182 leave 64 bits, up to
        // the longest run and the clock's end.
        {18446745254114, 440.0, "15460127000000 440.0\n"},
        {1193182000000000, 0.0, "1000000000000000 0.0\n"},
        {UINT64_MAX, 0.0, "15460126010708803531 0.0\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(headless::speaker_line({c.clock, c.hertz}), c.line) << c.clock;
}

} // namespace
