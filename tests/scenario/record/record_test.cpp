// Record and replay: a session in the real window with real X key events, recorded, then
// replayed by the runner to the same speaker and the same last screen, and the window's
// last picture pixel for pixel; and a replay in the window, which leaves the player's
// keys out. The window's last picture is the display the program left, drawn whole as
// the first frame of the screen that stays in the window after the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/headless/host.h"
#include "host/render/render.h"
#include "host/script/script.h"
#include "host/sdl/session.h"
#include "main.h"
#include "support/headless_run.h"
#include "support/x_session.h"
#include "window_close.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The window host, keeping what the speaker did and what the program left on the display.
class WatchedHost : public sdlhost::SdlHost {
  public:
    void speaker(const pc::SpeakerEvent& event) override {
        speaker_log += headless::speaker_line(event);
        SdlHost::speaker(event);
    }
    void finish(pc::Machine& machine, int status) override {
        pc::Display display = machine.display();
        picture = render::render_display(display);
        final_text = render::text_lines(display);
        SdlHost::finish(machine, status);
    }
    std::string speaker_log, final_text;
    render::Image picture;
};

std::string read(const fs::path& path) {
    return support::RunResult::file_text(path);
}

class Record : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import", "convert"}) {
            if (!support::on_path(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        root_ = fs::temp_directory_path() / ("zumbrak-record-" + std::to_string(getpid()));
        fs::create_directories(root_);
        ASSERT_TRUE(server_.start()) << "Xvfb did not start";
    }
    void TearDown() override {
        std::error_code ignored;
        if (!root_.empty()) fs::remove_all(root_, ignored);
    }

    // A fresh directory holding the game's data and nothing else.
    fs::path game_directory(const std::string& name) {
        fs::path directory = root_ / name;
        fs::create_directories(directory);
        for (const char* data : {"zumbrak.bin", "sound.bin"})
            fs::copy_file(support::game_file(data), directory / data);
        return directory;
    }

    fs::path root_;
    support::XSession server_;
};

// A process forked before the program first runs in this one, so that it starts as fresh as
// the runner does: once told through `go`, it replays the record under the headless host
// in `directory` and writes the display it ends on to `last` as a PNG.
pid_t replayer(const fs::path& record, const fs::path& directory, const fs::path& last, int& go) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return -1;
    pid_t child = fork();
    if (child != 0) {
        close(pipe_ends[0]);
        go = pipe_ends[1];
        return child;
    }
    close(pipe_ends[1]);
    char byte;
    if (::read(pipe_ends[0], &byte, 1) != 1) _exit(2);
    std::string text = read(record);
    headless::HostSettings settings;
    settings.script = script::parse_script(text);
    settings.out_dir = directory;
    fs::current_path(directory);
    headless::HeadlessHost host(std::move(settings));
    pc::Machine machine(&host);
    machine.dos.set_calendar(*script::script_head(text).time);
    if (machine.run(MAIN, {"zumbrak"}) != 0) _exit(3);
    _exit(render::write_png(last.string(), render::render_display(machine.display())) ? 0 : 4);
}

// A player's session: a game started, the figure steered right for a moment, Esc, back
// from the high scores to the menu, and round to Exit; the finish screen left by a key.
void play(const support::XSession& server, const fs::path& scratch, bool& played) {
    std::string window = server.find_window("ZuMbRaK v2.0");
    if (window.empty()) return;
    auto close_window = [&] { ask_window_to_close(server.display().c_str(), std::stoul(window)); };
    if (!server.wait_for_menu(window, scratch)) return close_window();
    server.keys(window, "space");
    std::this_thread::sleep_for(2s);
    server.x("xdotool keydown Right");
    std::this_thread::sleep_for(300ms);
    server.x("xdotool keyup Right");
    std::this_thread::sleep_for(600ms);
    server.keys(window, "Escape");
    std::this_thread::sleep_for(2500ms);
    server.keys(window, "space");
    std::this_thread::sleep_for(2500ms);
    server.keys(window, "Up space");
    if (!server.waits_for_a_key(window)) return close_window();
    played = true;
    server.keys(window, "Return");
}

TEST_F(Record, ASessionInTheWindowReplaysHeadlessToTheSameEnd) {
    fs::path played_in = game_directory("window");
    fs::path record = root_ / "session.txt";
    fs::path last = root_ / "last.png";
    int go = -1;
    pid_t child = replayer(record, game_directory("again"), last, go);
    ASSERT_GT(child, 0);
    realtime::WindowOptions options{record.string(), "", {"zumbrak"}};
    sdlhost::Session session;
    std::string error;
    ASSERT_TRUE(sdlhost::prepare_session(options, session, error)) << error;
    ASSERT_TRUE(session.epoch);

    setenv("DISPLAY", server_.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::path previous = fs::current_path();
    fs::current_path(played_in);
    WatchedHost host;
    ASSERT_TRUE(host.open());
    ASSERT_TRUE(session.recorder.begin(error)) << error;
    bool played = false;
    std::thread player(play, std::cref(server_), root_ / "look.png", std::ref(played));
    int status = sdlhost::run_session(host, session, MAIN);
    host.close();
    player.join();
    fs::current_path(previous);
    ASSERT_TRUE(session.recorder.close(error)) << error;
    ASSERT_TRUE(played) << "the session did not reach the finish screen";
    ASSERT_EQ(status, 0);

    std::string text = read(record);
    EXPECT_EQ(script::script_head(text).time, session.epoch);
    std::string command = "zumbrak-headless --script " + record.string() + " --time " +
                          std::to_string(*session.epoch) + " --name zumbrak";
    ASSERT_NE(text.find("\n# replay: " + command + "\n"), std::string::npos) << text;
    EXPECT_GE(support::action_lines(text).size(), 12u) << text;

    // The runner, as the record's head says to run it, in a directory such as the session
    // started in.
    fs::path replayed_in = game_directory("replay");
    std::string status_line =
        support::capture("cd " + replayed_in.string() + " && PATH=" + ZUMBRAK_GAME_DIR + ":$PATH " +
                         command + " >/dev/null 2>&1; echo $?");
    ASSERT_EQ(status_line, "0");
    EXPECT_EQ(read(replayed_in / "final.txt"), host.final_text);
    EXPECT_NE(host.final_text.find("Finish"), std::string::npos) << host.final_text;
    EXPECT_EQ(read(replayed_in / "speaker.log"), host.speaker_log);
    EXPECT_EQ(read(replayed_in / "top10.hs"), read(played_in / "top10.hs"));

    // The same replay under the headless host, in the process forked before the session.
    ASSERT_EQ(::write(go, "g", 1), 1);
    close(go);
    ASSERT_EQ(support::wait_for(child, 60s), 0);
    render::Image picture = support::read_png(last);
    ASSERT_EQ(picture.width, host.picture.width);
    ASSERT_EQ(picture.height, host.picture.height);
    size_t differ = 0;
    for (size_t i = 0; i < picture.pixels.size(); i++)
        differ += picture.pixels[i] != host.picture.pixels[i];
    EXPECT_EQ(differ, 0u) << "pixels that differ from the window's last picture";
}

TEST_F(Record, AReplayInTheWindowPlaysTheScriptAndNotThePlayer) {
    fs::path directory = game_directory("window");
    // Another user's link where the record goes: replaced by the record, never followed.
    std::ofstream(root_ / "precious") << "someone's file\n";
    fs::create_symlink(root_ / "precious", root_ / "again.txt");
    // The menu is up 7 s after the start; Up wraps round to Exit, Space takes it.
    fs::path script = root_ / "exit.txt";
    std::ofstream(script)
        << "# time 852076800\n# name DOSGAME.EXE\nat 9000 tap Up\n+800 tap Space\n";
    fs::path record = root_ / "again.txt";
    int log = open((root_ / "game.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t game = support::spawn({(fs::path(ZUMBRAK_GAME_DIR) / "zumbrak").string(), "--replay",
                                 script.string(), "--record", record.string()},
                                directory, log, server_.display().c_str());
    close(log);
    std::string window = server_.find_window("ZuMbRaK v2.0");
    ASSERT_FALSE(window.empty()) << read(root_ / "game.log");
    // The player's keys during the replay reach nothing.
    std::this_thread::sleep_for(3s);
    server_.keys(window, "Down space");
    ASSERT_TRUE(server_.waits_for_a_key(window)) << read(root_ / "game.log");
    server_.keys(window, "Return");
    EXPECT_EQ(support::wait_for(game, 30s), 0) << read(root_ / "game.log");
    EXPECT_EQ(read(root_ / "precious"), "someone's file\n");
    EXPECT_FALSE(fs::is_symlink(record));
    std::string again = read(record);
    EXPECT_EQ(support::action_lines(again),
              (std::vector<std::string>{"at 9000 press Keypad8", "at 9060 release Keypad8",
                                        "at 9800 press Space", "at 9860 release Space"}))
        << again;
    script::ScriptHead head = script::script_head(again);
    EXPECT_EQ(head.time, 852076800);
    EXPECT_EQ(head.name, "DOSGAME.EXE"); // the replayed script's, not the window's own
}

// A script that waits for the screen times its keys from what the runner sees; the window
// will not guess them.
TEST(Replay, AScriptWithAWaitIsTheRunnersAlone) {
    fs::path script = fs::temp_directory_path() / ("zumbrak-wait-" + std::to_string(getpid()));
    std::ofstream(script) << "at 100 tap A\nwait still 500\n+0 tap Space\n";
    realtime::WindowOptions options{"", script.string(), {"zumbrak"}};
    sdlhost::Session session;
    std::string error;
    EXPECT_FALSE(sdlhost::prepare_session(options, session, error));
    EXPECT_EQ(error, script.string() + ": waits are the runner's; the window replays keys");
    fs::remove(script);
}

// The window program with no display at all, as a terminal over ssh would start it: what
// it said and its status (-1 when it had not ended after ten seconds).
struct Ended {
    int status;
    std::string said;
};
Ended without_display(const std::vector<std::string>& argv, const fs::path& directory) {
    fs::path said = directory / "said.txt";
    pid_t child = fork();
    if (child == 0) {
        if (chdir(directory.c_str()) != 0) _exit(127);
        int out = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, 0);
        dup2(out, 1);
        dup2(out, 2);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv((fs::path(ZUMBRAK_GAME_DIR) / "zumbrak").c_str(), args.data());
        _exit(127);
    }
    int status = support::wait_for(child, 10s);
    if (status < 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::string text = read(said);
    fs::remove(said);
    return {status, text};
}

// What the window is given to record or replay is checked before its window opens, and an
// old record stays until there is a session to put in its place.
TEST(RecordRefused, BeforeTheWindowNothingIsReplacedAndWhatCannotBeRecordedIsSaid) {
    fs::path root = fs::temp_directory_path() / ("zumbrak-refused-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    for (const char* data : {"zumbrak.bin", "sound.bin"})
        fs::copy_file(support::game_file(data), root / data);
    std::ofstream(root / "old.txt") << "# the last session\nat 100 tap Space\n";
    std::ofstream(root / "precious") << "someone's file\n";
    fs::create_symlink("precious", root / "planted.txt");
    ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0600), 0);
    std::ofstream(root / "far.txt") << "# time 99999999999\nat 0 tap Esc\n";
    std::ofstream(root / "before.txt") << "# a session\n# time -5\nat 0 tap Esc\n";
    const std::string Takes = "--time takes whole seconds since 1970, 0 to 2147483647, not ";
    const std::string Cannot =
        " holds a newline or another control byte, which no line of the record can carry";

    struct Case {
        std::vector<std::string> argv;
        int status;
        std::string said;
    } const cases[] = {
        {{"zumbrak", "--record", "old.txt"}, 1, "zumbrak: no display\n"},
        {{"zumbrak", "--record", "planted.txt"}, 1, "zumbrak: no display\n"},
        {{"zumbrak", "--record", "fifo"},
         2,
         "zumbrak: cannot write the record fifo: it is not a regular file\n"},
        {{"zumbrak", "--replay", "fifo"},
         2,
         "zumbrak: cannot read the script fifo: it is not a regular file\n"},
        {{"zumbrak", "--record", "old.txt", "--", "x\nat 0 press Esc #"},
         2,
         "zumbrak: argument 1" + Cannot + "\n"},
        {{"zum\nat 0 press Esc", "--record", "old.txt"},
         2,
         "zumbrak: the program's name" + Cannot + "\n"},
        {{"zumbrak", "--record", "new\nat 0 press Esc"},
         2,
         "zumbrak: the record's file name" + Cannot + "\n"},
        {{"zumbrak", "--replay", "far.txt"},
         2,
         "zumbrak: far.txt: script line 1: " + Takes + "99999999999\n"},
        {{"zumbrak", "--replay", "before.txt", "--record", "old.txt"},
         2,
         "zumbrak: before.txt: script line 2: " + Takes + "-5\n"},
    };
    for (const Case& c : cases) {
        Ended ended = without_display(c.argv, root);
        EXPECT_EQ(ended.status, c.status) << c.argv.back();
        // SDL may add a line of its own about the system before the game's.
        EXPECT_TRUE(ended.said.size() >= c.said.size() &&
                    ended.said.compare(ended.said.size() - c.said.size(), c.said.size(), c.said) ==
                        0)
            << ended.said;
        EXPECT_EQ(read(root / "old.txt"), "# the last session\nat 100 tap Space\n");
        EXPECT_EQ(read(root / "precious"), "someone's file\n");
        EXPECT_TRUE(fs::is_symlink(root / "planted.txt"));
        EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 8)
            << "a file was left behind";
    }
    fs::remove_all(root);
}

} // namespace
