// The runner's command line and the lines of speaker.log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "host/headless/host.h"
#include "host/headless/runner.h"

namespace {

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
    EXPECT_EQ(line.run.arguments, std::vector<std::string>{"./zumbrak-headless"});
}

TEST(CommandLine, EveryOptionAndTheProgramsArguments) {
    auto script =
        std::filesystem::temp_directory_path() / ("zumbrak-cl-" + std::to_string(getpid()));
    std::ofstream(script) << "at 1 tap A\n";
    CommandLine line({"runner", "--until", "2.5", "--script", script.string(), "--out", "shots",
                      "--time", "-86400", "--", "/?", "--until", "--"});
    std::filesystem::remove(script);
    ASSERT_TRUE(line.ok) << line.error;
    EXPECT_EQ(line.run.script, "at 1 tap A\n");
    EXPECT_EQ(line.run.out_dir, "shots");
    EXPECT_EQ(line.run.epoch, -86400);
    EXPECT_EQ(line.run.until_seconds, 2.5);
    EXPECT_EQ(line.run.arguments, (std::vector<std::string>{"runner", "/?", "--until", "--"}));
}

TEST(CommandLine, NotUnderstood) {
    const std::vector<std::string> cases[] = {
        {"r", "--script"},      {"r", "--script", "/nonexistent/script"},
        {"r", "--until", "-1"}, {"r", "--until", "ten"},
        {"r", "--until", ""},   {"r", "--until", "nan"},
        {"r", "--time", "1.5"}, {"r", "--time", "99999999999999999999"},
        {"r", "--frobnicate"},  {"r", "/prg"},
    };
    for (const auto& arguments : cases) {
        CommandLine line(arguments);
        EXPECT_FALSE(line.ok) << arguments.back();
        EXPECT_FALSE(line.error.empty());
    }
}

TEST(SpeakerLog, MicrosecondsRoundDownAndOneDecimal) {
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(headless::speaker_line({c.clock, c.hertz}), c.line) << c.clock;
}

} // namespace
