// The real game in a real window: an X server of its own (Xvfb), real key events
// (xdotool), a screenshot of the window (ImageMagick), then the game is left through its
// menu or the fast exit, whose last text screen stays until a key or closing the window,
// or its window is closed as a window manager closes it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/headless_run.h"
#include "support/x_session.h"
#include "window_close.h"
#include "window_icon.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using support::on_path;
using support::spawn;
using support::wait_for;

class SdlSmoke : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import", "convert"}) {
            if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        game_ = fs::path(ZUMBRAK_GAME_DIR) / "zumbrak";
        ASSERT_TRUE(fs::exists(game_)) << game_;
        directory_ = fs::temp_directory_path() / ("zumbrak-smoke-" + std::to_string(getpid()));
        fs::create_directories(directory_);
        for (const char* data : {"zumbrak.bin", "sound.bin"}) {
            fs::copy_file(fs::path(ZUMBRAK_GAME_DIR) / data, directory_ / data,
                          fs::copy_options::overwrite_existing);
        }
        ASSERT_TRUE(server_.start()) << "Xvfb did not start";
        display_ = server_.display();
    }

    void TearDown() override {
        if (game_pid_ > 0 && wait_for(game_pid_, 0s) < 0) {
            kill(game_pid_, SIGKILL);
            waitpid(game_pid_, nullptr, 0);
        }
        std::error_code ignored;
        if (!directory_.empty()) fs::remove_all(directory_, ignored);
    }

    std::string x(const std::string& command) { return server_.x(command); }

    // Starts the game and waits for its window; returns the window's id.
    std::string start_game() {
        int log = open((directory_ / "game.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        game_pid_ = spawn({game_.string()}, directory_, log, display_.c_str());
        close(log);
        return server_.find_window("ZuMbRaK v2.0");
    }

    void keys(const std::string& window, const std::string& names) { server_.keys(window, names); }
    double brightness(const std::string& window) {
        return server_.brightness(window, directory_ / "look.png");
    }
    // The brightness once the window shows more than the floor, or after 10 s: the last
    // screen reaches the window a frame after its title says it waits, later on a loaded
    // machine.
    double brightness_above(const std::string& window, double floor) {
        double mean = brightness(window);
        for (int tries = 0; tries < 50 && mean <= floor; tries++) {
            std::this_thread::sleep_for(200ms);
            mean = brightness(window);
        }
        return mean;
    }
    bool wait_for_menu(const std::string& window) {
        return server_.wait_for_menu(window, directory_ / "look.png");
    }

    // The run has ended on a text screen and the window waits for a key: its title says so.
    bool waits_for_a_key(const std::string& window) {
        return server_.waits_for_a_key(window) && wait_for(game_pid_, 0s) == -1;
    }

    std::string log() {
        std::ifstream in(directory_ / "game.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path game_, directory_;
    support::XSession server_;
    std::string display_;
    pid_t game_pid_ = -1;
};

TEST_F(SdlSmoke, ShowsTheMenuAtFourToThreeAndLeavesThroughExit) {
    std::string window = start_game();
    ASSERT_FALSE(window.empty()) << "no window\n" << log();
    EXPECT_NE(x("xdotool getwindowgeometry " + window).find("Geometry: 960x720"),
              std::string::npos);
    // The icon is the desktop's, drawn from the player figure: as many opaque pixels.
    std::vector<unsigned long> icon = window_icon(display_.c_str(), std::stoul(window));
    ASSERT_EQ(icon.size(), 2u + 64 * 64);
    EXPECT_EQ(icon[0], 64u);
    EXPECT_EQ(icon[1], 64u);
    long opaque = std::count_if(icon.begin() + 2, icon.end(),
                                [](unsigned long argb) { return (argb >> 24) == 0xFF; });
    fs::path desktop = fs::path(ZUMBRAK_BINARY_DIR) / "dist/icons/zumbrak-64.png";
    double alpha = std::atof(
        x("convert " + desktop.string() + " -alpha extract -format '%[fx:mean]' info:").c_str());
    EXPECT_GT(opaque, 100);
    EXPECT_NEAR(double(opaque), alpha * 64 * 64, 0.5);
    ASSERT_TRUE(wait_for_menu(window)) << log();
    keys(window, "Down Up");
    std::this_thread::sleep_for(1s);
    fs::path shot = directory_ / "shot.png";
    x("import -window " + window + " " + shot.string());
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_EQ(x("identify -format '%wx%h' " + shot.string()), "960x720");
    double mean = std::atof(x("convert " + shot.string() + " -format '%[fx:mean]' info:").c_str());
    EXPECT_GT(mean, 0.05) << "the window is black";
    // PrintScreen takes the first free number; a dangling link holds 000 and makes nothing.
    fs::create_symlink(directory_ / "elsewhere.png", directory_ / "zumbrak000.png");
    keys(window, "Print");
    std::string captured;
    for (int tries = 0; tries < 50 && captured != "960x720"; tries++) {
        std::this_thread::sleep_for(100ms);
        captured = x("identify -format '%wx%h' " + (directory_ / "zumbrak001.png").string());
    }
    EXPECT_EQ(captured, "960x720") << log();
    EXPECT_FALSE(fs::exists(fs::symlink_status(directory_ / "elsewhere.png")));
    // Up from the first choice wraps round to "Exit"; Space takes it. The finish screen
    // stays in the window, its title saying how to leave, until a key.
    keys(window, "Up space");
    ASSERT_TRUE(waits_for_a_key(window)) << log();
    EXPECT_GT(brightness_above(window, 0.05), 0.05) << "the finish screen is not shown";
    keys(window, "Shift_L");
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(wait_for(game_pid_, 0s), -1) << "a modifier alone left the finish screen";
    keys(window, "Return");
    EXPECT_EQ(wait_for(game_pid_, 10s), 0) << log();
}

// With no window manager to make it fullscreen, the window covers the display itself: the
// whole picture at 4:3, black bars above and below, and back to its own size again.
TEST_F(SdlSmoke, AltEnterWithoutAWindowManagerShowsTheWholePicture) {
    std::string window = start_game();
    ASSERT_FALSE(window.empty()) << "no window\n" << log();
    ASSERT_TRUE(wait_for_menu(window)) << log();
    fs::path windowed = directory_ / "windowed.png", full = directory_ / "full.png";
    x("import -window " + window + " " + windowed.string());
    auto geometry = [&] {
        return x("xdotool getwindowgeometry " + window + " | sed -n 's/.*Geometry: //p'");
    };
    auto wait_for_geometry = [&](const std::string& size) {
        for (int tries = 0; tries < 50 && geometry() != size; tries++)
            std::this_thread::sleep_for(100ms);
        std::this_thread::sleep_for(500ms); // the next frame, drawn whole
        return geometry();
    };
    keys(window, "alt+Return");
    ASSERT_EQ(wait_for_geometry("1280x1024"), "1280x1024") << log();
    x("import -window " + window + " " + full.string());
    ASSERT_EQ(x("identify -format '%wx%h' " + full.string()), "1280x1024");
    // 1280x960 of picture between two bars of 32 rows.
    auto mean = [&](const std::string& crop) {
        return std::atof(
            x("convert " + full.string() + " -crop " + crop + " +repage -format '%[fx:mean]' info:")
                .c_str());
    };
    EXPECT_EQ(mean("1280x32+0+0"), 0.0);
    EXPECT_EQ(mean("1280x32+0+992"), 0.0);
    EXPECT_GT(mean("1280x8+0+32"), 0.0);
    EXPECT_GT(mean("1280x8+0+984"), 0.0);
    // The same picture as in the window, only larger.
    std::string difference =
        x("convert " + full.string() + " -crop 1280x960+0+32 +repage " + "-sample 320x240 \\( " +
          windowed.string() + " -sample 320x240 \\) -compose difference -composite " +
          "-format '%[fx:mean]' info:");
    EXPECT_LT(std::atof(difference.c_str()), 0.02) << difference;
    keys(window, "alt+Return");
    EXPECT_EQ(wait_for_geometry("960x720"), "960x720") << log();
    ASSERT_TRUE(ask_window_to_close(display_.c_str(), std::stoul(window)));
    EXPECT_EQ(wait_for(game_pid_, 10s), 0) << log();
}

// The volume keys show the volume in the title for a while and keep it in the player's
// settings, where the next run finds it.
TEST_F(SdlSmoke, TheVolumeIsShownAndKept) {
    fs::path config = directory_ / "config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    std::string window = start_game();
    unsetenv("XDG_CONFIG_HOME");
    ASSERT_FALSE(window.empty()) << "no window\n" << log();
    // The title once it says this, or after five seconds.
    auto title = [&](const std::string& expected) {
        std::string shown = x("xdotool getwindowname " + window);
        for (int tries = 0; tries < 100 && shown != expected; tries++) {
            std::this_thread::sleep_for(50ms);
            shown = x("xdotool getwindowname " + window);
        }
        return shown;
    };
    keys(window, "alt+minus alt+minus alt+equal alt+minus alt+minus");
    EXPECT_EQ(title("ZuMbRaK v2.0 - volume 70%"), "ZuMbRaK v2.0 - volume 70%");
    fs::path settings = config / "zumbrak/window.conf";
    EXPECT_EQ(support::RunResult::file_text(settings), "volume 70\n");
    EXPECT_EQ(title("ZuMbRaK v2.0"), "ZuMbRaK v2.0");
    ASSERT_TRUE(ask_window_to_close(display_.c_str(), std::stoul(window)));
    EXPECT_EQ(wait_for(game_pid_, 10s), 0) << log();
    // The next run goes on from there.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    window = start_game();
    unsetenv("XDG_CONFIG_HOME");
    ASSERT_FALSE(window.empty()) << "no window\n" << log();
    keys(window, "alt+KP_Add");
    EXPECT_EQ(title("ZuMbRaK v2.0 - volume 80%"), "ZuMbRaK v2.0 - volume 80%");
    ASSERT_TRUE(ask_window_to_close(display_.c_str(), std::stoul(window)));
    EXPECT_EQ(wait_for(game_pid_, 10s), 0) << log();
}

TEST_F(SdlSmoke, TheFastExitLineStaysInTheWindowTillItIsClosed) {
    std::string window = start_game();
    ASSERT_FALSE(window.empty()) << "no window\n" << log();
    ASSERT_TRUE(wait_for_menu(window)) << log();
    keys(window, "space");
    std::this_thread::sleep_for(3s);
    keys(window, "q x q u i t");
    ASSERT_TRUE(waits_for_a_key(window)) << log();
    // One line of grey text on black.
    double mean = brightness_above(window, 0.001);
    EXPECT_GT(mean, 0.001) << "the window is black";
    EXPECT_LT(mean, 0.05);
    // Closing the window leaves it as a key does.
    ASSERT_TRUE(ask_window_to_close(display_.c_str(), std::stoul(window)));
    EXPECT_EQ(wait_for(game_pid_, 10s), 0) << log();
    EXPECT_NE(log().find("\u2261 Fast exit [CHEAT CODE]"), std::string::npos) << log();
}

TEST_F(SdlSmoke, ClosingTheWindowEndsTheGameWithStatusZero) {
    std::string window = start_game();
    ASSERT_FALSE(window.empty()) << "no window\n" << log();
    std::this_thread::sleep_for(3s);
    // What a window manager sends when its close button is pressed.
    ASSERT_TRUE(ask_window_to_close(display_.c_str(), std::stoul(window)));
    EXPECT_EQ(wait_for(game_pid_, 10s), 0) << log();
}

// With no display that answers, SDL falls back to drivers that show nothing; the game
// would play unseen and never end. It says there is no display and ends instead.
TEST(NoDisplay, TheGameSaysSoAndEndsWithStatusOne) {
    fs::path game = fs::path(ZUMBRAK_GAME_DIR) / "zumbrak";
    ASSERT_TRUE(fs::exists(game)) << game;
    if (fs::exists("/dev/dri")) GTEST_SKIP() << "a console display may answer here";
    fs::path directory =
        fs::temp_directory_path() / ("zumbrak-no-display-" + std::to_string(getpid()));
    fs::create_directories(directory);
    for (const char* display : {"-u DISPLAY", "DISPLAY=:65000"}) {
        std::string command = "cd " + directory.string() +
                              " && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + display +
                              " SDL_AUDIODRIVER=dummy timeout 30 " + game.string() +
                              " </dev/null 2>&1 >/dev/null";
        std::string errors;
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) errors += buffer;
        int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << display << ": " << status;
        EXPECT_NE(errors.find("zumbrak: no display\n"), std::string::npos) << display << errors;
    }
    fs::remove_all(directory);
}

} // namespace
