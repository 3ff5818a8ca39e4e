// The window put aside during play, under a window manager: minimised for five seconds, or
// the focus given to another window, the machine stands still (its clock and the speaker's
// log show no time passed) and a record made across it replays headless to the same end;
// with --keep-running the game goes on as a DOS PC did.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "host/headless/host.h"
#include "host/render/render.h"
#include "host/sdl/session.h"
#include "main.h"
#include "other_window.h"
#include "pc/clocks.h"
#include "support/headless_run.h"
#include "support/x_session.h"
#include "window_close.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto Aside = 5s;
constexpr uint64_t AsideClocks = 5 * pc::ClocksPerSecond;

// The window host, telling the machine's clock as it goes and keeping what the speaker did
// and the text screen the program ended on.
class WatchedHost : public sdlhost::SdlHost {
  public:
    void yield(pc::Machine& machine) override {
        clock.store(machine.clock(), std::memory_order_relaxed);
        SdlHost::yield(machine);
    }
    void speaker(const pc::SpeakerEvent& event) override {
        speaker_log += headless::speaker_line(event);
        SdlHost::speaker(event);
    }
    void finish(pc::Machine& machine, int status) override {
        final_text = render::text_lines(machine.display());
        SdlHost::finish(machine, status);
    }
    std::atomic<uint64_t> clock{0};
    std::string speaker_log, final_text;
};

// How the window is put aside and brought back, by the player's thread.
using PutAside = std::function<void(const support::XSession&, const std::string& window)>;

void minimise(const support::XSession& server, const std::string& window) {
    server.x("xdotool windowminimize --sync " + window);
    std::this_thread::sleep_for(Aside);
    server.x("xdotool windowactivate --sync " + window);
}

void look_elsewhere(const support::XSession& server, const std::string& window) {
    OtherWindow other(server.display().c_str());
    std::this_thread::sleep_for(500ms); // mapped and managed
    server.x("xdotool windowactivate --sync " + std::to_string(other.id()));
    std::this_thread::sleep_for(Aside);
    server.x("xdotool windowactivate --sync " + window);
}

class PutAsideTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import", "convert", "openbox"}) {
            if (!support::on_path(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        root_ = fs::temp_directory_path() / ("zumbrak-aside-" + std::to_string(getpid()));
        fs::create_directories(root_);
        ASSERT_TRUE(server_.start()) << "Xvfb did not start";
        ASSERT_TRUE(server_.start_window_manager()) << "the window manager did not start";
    }
    void TearDown() override {
        std::error_code ignored;
        if (!root_.empty()) fs::remove_all(root_, ignored);
    }

    fs::path game_directory(const std::string& name) {
        fs::path directory = root_ / name;
        fs::create_directories(directory);
        for (const char* data : {"zumbrak.bin", "sound.bin"})
            fs::copy_file(support::game_file(data), directory / data);
        return directory;
    }

    // Plays in the window, recorded: a game started and the figure steered, the window put
    // aside and brought back; then, to the end, Esc, back from the table to the menu, Exit
    // and a key on the finish screen, or only the window closed. Returns the machine's
    // clocks that passed while it was aside.
    uint64_t play(WatchedHost& host, const PutAside& put_aside, bool to_the_end) {
        fs::path directory = game_directory("window");
        realtime::WindowOptions options{record().string(), "", {"zumbrak"}};
        sdlhost::Session session;
        std::string error;
        EXPECT_TRUE(sdlhost::prepare_session(options, session, error)) << error;
        setenv("DISPLAY", server_.display().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::path previous = fs::current_path();
        fs::current_path(directory);
        EXPECT_TRUE(host.open());
        EXPECT_TRUE(session.recorder.begin(error)) << error;
        uint64_t passed = UINT64_MAX;
        std::thread player([&] {
            std::string window = server_.find_window("ZuMbRaK v2.0");
            if (window.empty()) return;
            auto close = [&] {
                ask_window_to_close(server_.display().c_str(), std::stoul(window));
            };
            if (!server_.wait_for_menu(window, root_ / "look.png")) return close();
            server_.keys(window, "space");
            std::this_thread::sleep_for(2s);
            server_.x("xdotool keydown Right");
            std::this_thread::sleep_for(300ms);
            server_.x("xdotool keyup Right");
            uint64_t before = host.clock.load();
            put_aside(server_, window);
            passed = host.clock.load() - before;
            if (!to_the_end) return close();
            server_.keys(window, "Escape");
            std::this_thread::sleep_for(2500ms);
            server_.keys(window, "space");
            std::this_thread::sleep_for(2500ms);
            server_.keys(window, "Up space");
            if (!server_.waits_for_a_key(window)) return close();
            server_.keys(window, "Return");
        });
        int status = sdlhost::run_session(host, session, MAIN);
        host.close();
        player.join();
        fs::current_path(previous);
        EXPECT_TRUE(session.recorder.close(error)) << error;
        EXPECT_EQ(status, 0);
        return passed;
    }

    fs::path record() const { return root_ / "session.txt"; }

    fs::path root_;
    support::XSession server_;
};

TEST_F(PutAsideTest, MinimisedTheGameStandsStillAndItsRecordReplaysToTheSameEnd) {
    WatchedHost host;
    uint64_t passed = play(host, minimise, true);
    ASSERT_NE(passed, UINT64_MAX) << "the game did not get to play";
    // Minimising and bringing back take a moment of their own; five seconds did not pass.
    EXPECT_LT(passed, AsideClocks / 2);
    EXPECT_NE(host.final_text.find("Finish"), std::string::npos) << host.final_text;

    // The runner, as the record's head says to run it, replays it to the same speaker and
    // the same last screen.
    std::string text = support::RunResult::file_text(record());
    std::string replay = "# replay: ";
    size_t at = text.find(replay);
    ASSERT_NE(at, std::string::npos) << text;
    std::string command = text.substr(at + replay.size(), text.find('\n', at) - at - replay.size());
    fs::path replayed_in = game_directory("replay");
    std::string status =
        support::capture("cd " + replayed_in.string() + " && PATH=" + ZUMBRAK_GAME_DIR + ":$PATH " +
                         command + " >/dev/null 2>&1; echo $?");
    ASSERT_EQ(status, "0") << command;
    EXPECT_EQ(support::RunResult::file_text(replayed_in / "final.txt"), host.final_text);
    EXPECT_EQ(support::RunResult::file_text(replayed_in / "speaker.log"), host.speaker_log);
}

TEST_F(PutAsideTest, WithoutTheFocusTheGameStandsStill) {
    WatchedHost host;
    uint64_t passed = play(host, look_elsewhere, false);
    ASSERT_NE(passed, UINT64_MAX) << "the game did not get to play";
    EXPECT_LT(passed, AsideClocks / 2);
}

TEST_F(PutAsideTest, KeptRunningTheGameGoesOnAsideAsADosPcDid) {
    for (const PutAside& put_aside : {PutAside(minimise), PutAside(look_elsewhere)}) {
        WatchedHost host;
        host.keep_running();
        uint64_t passed = play(host, put_aside, false);
        fs::remove_all(root_ / "window");
        ASSERT_NE(passed, UINT64_MAX) << "the game did not get to play";
        EXPECT_GE(passed, AsideClocks * 9 / 10); // the sound's rate control may slow it a little
    }
}

} // namespace
