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

#include "window_close.h"
#include "window_icon.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool on_path(const char* program) {
    std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Runs a command with the test's display; its standard output, trailing newline cut.
std::string capture(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
        pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

pid_t spawn(const std::vector<std::string>& argv, const fs::path& directory, int out_fd,
            const char* display) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
    int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, 0);
    dup2(out_fd >= 0 ? out_fd : nothing, 1);
    dup2(out_fd >= 0 ? out_fd : nothing, 2);
    if (display) setenv("DISPLAY", display, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

// The exit status, or -1 when the process is still running after the time allowed.
int wait_for(pid_t pid, std::chrono::seconds allowed) {
    auto give_up = std::chrono::steady_clock::now() + allowed;
    while (std::chrono::steady_clock::now() < give_up) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(50ms);
    }
    return -1;
}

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
        // Xvfb picks a free display itself and writes its number down.
        int numbers[2];
        ASSERT_EQ(pipe(numbers), 0);
        server_ = spawn({"Xvfb", "-displayfd", std::to_string(numbers[1]), "-screen", "0",
                         "1280x1024x24", "-nolisten", "tcp"},
                        {}, -1, nullptr);
        close(numbers[1]);
        std::string number;
        char c;
        while (read(numbers[0], &c, 1) == 1 && c != '\n') number += c;
        close(numbers[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_ = ":" + number;
    }

    void TearDown() override {
        if (game_pid_ > 0 && wait_for(game_pid_, 0s) < 0) {
            kill(game_pid_, SIGKILL);
            waitpid(game_pid_, nullptr, 0);
        }
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
        std::error_code ignored;
        if (!directory_.empty()) fs::remove_all(directory_, ignored);
    }

    std::string x(const std::string& command) {
        return capture("DISPLAY=" + display_ + " " + command + " 2>/dev/null");
    }

    // Starts the game and waits for its window; returns the window's id.
    std::string start_game() {
        int log = open((directory_ / "game.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        game_pid_ = spawn({game_.string()}, directory_, log, display_.c_str());
        close(log);
        std::string window;
        for (int tries = 0; tries < 100 && window.empty(); tries++) {
            window = x("xdotool search --name 'ZuMbRaK v2.0'");
            if (window.empty()) std::this_thread::sleep_for(100ms);
        }
        if (window.find('\n') != std::string::npos) window.resize(window.find('\n'));
        return window;
    }

    // Presses and releases keys as a keyboard does, into the focused window.
    void keys(const std::string& window, const std::string& names) {
        x("xdotool windowfocus --sync " + window);
        x("xdotool key --delay 250 " + names);
    }

    // The mean brightness of what the window shows, 0 to 1.
    double brightness(const std::string& window) {
        fs::path shot = directory_ / "look.png";
        x("import -window " + window + " " + shot.string());
        return std::atof(x("convert " + shot.string() + " -format '%[fx:mean]' info:").c_str());
    }

    // The menu comes after the logo has faded out to black; false when it does not.
    bool wait_for_menu(const std::string& window) {
        int stage = 0; // 0: the text screen, 1: the logo shown, 2: black after it
        auto give_up = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < give_up) {
            double mean = brightness(window);
            if (stage == 0 && mean > 0.06) {
                stage = 1;
            } else if (stage == 1 && mean < 0.02) {
                stage = 2;
            } else if (stage == 2 && mean > 0.1) {
                std::this_thread::sleep_for(1s); // the rest of the fade
                return true;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    // The run has ended on a text screen and the window waits for a key: its title says so.
    bool waits_for_a_key(const std::string& window) {
        for (int tries = 0; tries < 300; tries++) {
            if (x("xdotool getwindowname " + window).find("press a key") != std::string::npos) {
                return wait_for(game_pid_, 0s) == -1;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    std::string log() {
        std::ifstream in(directory_ / "game.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path game_, directory_;
    std::string display_;
    pid_t server_ = -1, game_pid_ = -1;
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
    EXPECT_GT(brightness(window), 0.05) << "the finish screen is not shown";
    keys(window, "Shift_L");
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(wait_for(game_pid_, 0s), -1) << "a modifier alone left the finish screen";
    keys(window, "Return");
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
    double mean = brightness(window);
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
