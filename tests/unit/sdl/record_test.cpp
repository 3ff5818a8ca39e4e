// Recording the window's keys: the record as a script of the runner (gamepad buttons as
// their keys), the time it names, a replay that leaves the player's keys out, and the
// window's options kept from the game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/keys/delivery.h"
#include "host/keys/hold.h"
#include "host/script/replay.h"
#include "host/script/script.h"
#include "host/sdl/keys.h"
#include "host/sdl/options.h"
#include "host/sdl/record.h"
#include "pc/machine.h"
#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using keys::KeyDelivery;
using sdlhost::KeyRouter;
using sdlhost::Recorder;
using Bytes = std::vector<uint8_t>;

constexpr uint64_t Hold = keys::KeyHold::MinimumHold;
constexpr pc::KeyCode Space{0, 0x39}, KeypadUp{0, 0x48}, GreyUp{0xE0, 0x48};

// What the keyboard has sent since the last look.
Bytes sent(pc::Machine& machine) {
    Bytes bytes;
    while (machine.keyboard.next_due() <= machine.clock())
        bytes.push_back(machine.keyboard.take_byte());
    return bytes;
}

std::string read(const fs::path& path) {
    return support::RunResult::file_text(path);
}

class Recording : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = fs::temp_directory_path() /
                ("zumbrak-record-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    }
    void TearDown() override { fs::remove(path_); }
    fs::path path_;
};

TEST_F(Recording, TheRecordIsAScriptOfEveryKeyAtItsMillisecond) {
    pc::Machine machine;
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(path_, 1798102800, {"zumbrak", "/prg", "it's"}, error)) << error;
    KeyDelivery delivery(machine.keyboard);
    delivery.listen(&recorder);
    keys::KeyHold hold(delivery);
    KeyRouter keys(hold);
    uint64_t clock = script::clock_of_milliseconds(1000) + 1;
    keys.key(SDL_SCANCODE_SPACE, true, false, clock);
    keys.key(SDL_SCANCODE_SPACE, false, false, clock + 10); // held for its minimum
    hold.release_due(clock + Hold);
    keys.pad_key(KeypadUp, true, clock + 2 * Hold);
    keys.pad_key(pc::KeyPauseCode, true, clock + 2 * Hold);
    keys.key(SDL_SCANCODE_PRINTSCREEN, true, false, clock + 2 * Hold); // the window's own
    keys.focus_lost(clock + 3 * Hold);
    delivery.deliver(UINT64_MAX);
    recorder.end(script::clock_of_milliseconds(5000), 0, false);
    ASSERT_TRUE(recorder.close(error)) << error;

    std::string record = read(path_);
    EXPECT_EQ(support::action_lines(record), (std::vector<std::string>{
                                                 "at 1001 press Space",
                                                 "at 1051 release Space",
                                                 "at 1101 press Keypad8",
                                                 "at 1101 press Pause",
                                                 "at 1151 release Keypad8",
                                                 "at 1151 release Pause",
                                             }));
    EXPECT_NE(record.find("\n# time 1798102800\n"), std::string::npos) << record;
    EXPECT_NE(record.find("# replay: zumbrak-headless --script " + path_.string() +
                          " --time 1798102800 --name zumbrak -- /prg 'it'\\''s'\n"),
              std::string::npos)
        << record;
    EXPECT_NE(record.find("# the program ended at 5.000 s with status 0\n"), std::string::npos);
    EXPECT_NE(record.find("\n# name zumbrak\n"), std::string::npos) << record;
    EXPECT_EQ(sdlhost::script_head(record).time, 1798102800);
    EXPECT_EQ(sdlhost::script_head(record).name, "zumbrak");

    // The runner reads it back as the same keys at the same times.
    script::Script script = script::parse_script(record);
    ASSERT_EQ(script.error_line, 0) << script.error;
    std::vector<script::Action> actions;
    script::Timeline timeline(std::move(script));
    timeline.start_part(0);
    while (timeline.next_milliseconds()) actions.push_back(timeline.take());
    ASSERT_EQ(actions.size(), 6u);
    EXPECT_EQ(actions[0].milliseconds, 1001u);
    EXPECT_EQ(actions[3].key, pc::KeyPauseCode);
    EXPECT_EQ(actions[5].kind, script::Action::Release);
}

TEST_F(Recording, AReplayPlaysItsKeysAndLeavesThePlayersOut) {
    pc::Machine machine;
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(path_, 0, {"zumbrak"}, error)) << error;
    KeyDelivery delivery(machine.keyboard);
    delivery.listen(&recorder);
    script::ScriptKeys replay(
        script::parse_script("at 7 press Space\n+0 shot a\nat 67 release Space\n"));
    delivery.replay(&replay);
    keys::KeyHold hold(delivery);
    KeyRouter keys(hold);
    keys.key(SDL_SCANCODE_ESCAPE, true, false, 0);
    EXPECT_EQ(delivery.due(), script::clock_of_milliseconds(7));
    delivery.deliver(UINT64_MAX);
    EXPECT_EQ(sent(machine), (Bytes{0x39, 0xB9}));
    recorder.end(script::clock_of_milliseconds(2500), 0, true);
    ASSERT_TRUE(recorder.close(error));
    std::string record = read(path_);
    EXPECT_EQ(support::action_lines(record),
              (std::vector<std::string>{"at 7 press Space", "at 67 release Space"}));
    EXPECT_NE(record.find("\n# the window was closed at 2.500 s: the replay stops there with "
                          "--until 2.500\n"),
              std::string::npos)
        << record;
}

TEST_F(Recording, ARecordThatCannotBeMadeSaysWhy) {
    Recorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.open("/nonexistent/dir/record.txt", 0, {"zumbrak"}, error));
    EXPECT_EQ(error,
              "cannot write the record /nonexistent/dir/record.txt: No such file or directory");
    Recorder full;
    ASSERT_TRUE(full.open("/dev/full", 0, {"zumbrak"}, error));
    EXPECT_FALSE(full.close(error));
    EXPECT_EQ(error, "the record /dev/full could not be written whole");
}

TEST(ScriptHead, TheFirstTimeAndNameLinesCount) {
    sdlhost::ScriptHead head =
        sdlhost::script_head("# a session\n# time 852076800\r\n# name C:\\GAMES\\ZUMBRAK.EXE\r\n"
                             "# time 5\n# name other\n");
    EXPECT_EQ(head.time, 852076800);
    EXPECT_EQ(head.name, "C:\\GAMES\\ZUMBRAK.EXE");
    head = sdlhost::script_head("at 0 tap Space\n");
    EXPECT_EQ(head.time, std::nullopt);
    EXPECT_EQ(head.name, std::nullopt);
    for (const char* time : {"# time soon\n", "# time -5\n", "# time 2147483648\n"})
        EXPECT_EQ(sdlhost::script_head(time).time, std::nullopt) << time;
    EXPECT_EQ(sdlhost::script_head("# time 2147483647\n").time, 2147483647);
}

TEST(WindowOptions, TheWindowsOptionsNeverReachTheGame) {
    struct Case {
        std::vector<const char*> argv;
        bool ok;
        std::string record, replay;
        std::vector<std::string> game;
    };
    const Case cases[] = {
        {{"zumbrak"}, true, "", "", {"zumbrak"}},
        {{"zumbrak", "/prg", "--record", "a.txt", "/?"},
         true,
         "a.txt",
         "",
         {"zumbrak", "/prg", "/?"}},
        {{"zumbrak", "--replay", "b", "--record", "c"}, true, "c", "b", {"zumbrak"}},
        {{"zumbrak", "--", "--record", "x"}, true, "", "", {"zumbrak", "--record", "x"}},
        {{"zumbrak", "--record"}, false, "", "", {}},
        {{"zumbrak", "--replay", ""}, false, "", "", {}},
        {{"zumbrak", "--record", "a", "--record", "b"}, false, "", "", {}},
    };
    for (const Case& c : cases) {
        sdlhost::WindowOptions options;
        std::string error;
        std::vector<char*> argv;
        for (const char* a : c.argv) argv.push_back(const_cast<char*>(a));
        bool ok = sdlhost::parse_window_options(int(argv.size()), argv.data(), options, error);
        ASSERT_EQ(ok, c.ok) << c.argv.size() << " " << error;
        if (!ok) {
            EXPECT_NE(error, "");
            continue;
        }
        EXPECT_EQ(options.record, c.record);
        EXPECT_EQ(options.replay, c.replay);
        EXPECT_EQ(options.arguments, c.game);
    }
}

} // namespace
