/*
 * Runs programs beside the test and judges their windows from outside, through the printed output
 * of shell tools. start() has to succeed first, because the display string it stores goes into the
 * commands that x() builds, and the window manager needs the same server. X clients act in their
 * own time, so the waits poll, each with a limit on time or tries. The destructor ends the server
 * and the manager.
 */
#include "support/x_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace support {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// `command` is a shell builtin, so this has to go through a shell; the name is pasted in unquoted
// and must be a plain word.
bool on_path(const char* program) {
    std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The exit status is dropped: a command that fails silently, or a pipe that cannot be opened,
// gives "" just like one with nothing to say.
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

// The parent gets the child's pid, or -1 when fork fails, and has to reap the child itself. The
// child never returns from here: a failed chdir or exec ends it with status 127.
pid_t spawn(const std::vector<std::string>& argv, const fs::path& directory, int out_fd,
            const char* display) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    // _exit, not exit: the child must not run the test's exit handlers or flush its copied buffers
    // a second time.
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
    int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, 0);
    // Only 0, 1 and 2 are replaced. Other descriptors stay open across exec, and start() counts on
    // that to hand Xvfb its pipe.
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

// Polls at least once, even with no time allowed. An exit with 3 gives 3, death by a signal gives
// 128; after -1 the process is still there to be reaped.
int wait_for(pid_t pid, std::chrono::seconds allowed) {
    auto give_up = std::chrono::steady_clock::now() + allowed;
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        if (std::chrono::steady_clock::now() >= give_up) break;
        std::this_thread::sleep_for(50ms);
    } while (true);
    return -1;
}

// The manager goes first, being a client of the server. The tests for > 0 matter: kill(-1, ...)
// would signal every process the user may signal.
XSession::~XSession() {
    if (manager_ > 0) {
        kill(manager_, SIGTERM);
        waitpid(manager_, nullptr, 0);
    }
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

bool XSession::start() {
    // Xvfb picks a free display itself and writes its number down.
    int numbers[2];
    if (pipe(numbers) != 0) return false;
    server_ = spawn({"Xvfb", "-displayfd", std::to_string(numbers[1]), "-screen", "0",
                     "1280x1024x24", "-nolisten", "tcp"},
                    {}, -1, nullptr);
    // With the parent's write end closed, a server that dies early ends the read loop below;
    // otherwise the read would block forever.
    close(numbers[1]);
    std::string number;
    char c;
    while (read(numbers[0], &c, 1) == 1 && c != '\n') number += c;
    close(numbers[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
}

bool XSession::start_window_manager() {
    if (server_ <= 0 || !on_path("openbox")) return false;
    // Openbox runs its startup command once it manages the screen.
    fs::path ready = fs::temp_directory_path() / ("zumbrak-wm-" + std::to_string(getpid()));
    // A file left by an earlier process with the same pid would look like a manager that is
    // already up.
    fs::remove(ready);
    manager_ = spawn({"openbox", "--startup", "touch " + ready.string()}, {}, -1, display_.c_str());
    for (int tries = 0; tries < 200 && !fs::exists(ready); tries++)
        std::this_thread::sleep_for(100ms);
    bool up = fs::exists(ready);
    fs::remove(ready);
    return up;
}

// The variable is set for this command alone. In a pipeline it would reach only the first program.
std::string XSession::x(const std::string& command) const {
    return capture("DISPLAY=" + display_ + " " + command + " 2>/dev/null");
}

std::string XSession::find_window(const std::string& title) const {
    std::string window;
    // Under a loaded machine a window can take many seconds to come.
    for (int tries = 0; tries < 300 && window.empty(); tries++) {
        window = x("xdotool search --name '" + title + "'");
        if (window.empty()) std::this_thread::sleep_for(100ms);
    }
    // xdotool prints one window id per line when several match.
    if (window.find('\n') != std::string::npos) window.resize(window.find('\n'));
    return window;
}

// Without --sync the keys could be sent before the focus has moved, and land in another window.
void XSession::keys(const std::string& window, const std::string& names) const {
    x("xdotool windowfocus --sync " + window);
    x("xdotool key --delay 250 " + names);
}

// A failed capture or conversion can print nothing, which atof turns into 0, the same as black.
double XSession::brightness(const std::string& window, const fs::path& scratch) const {
    x("import -window " + window + " " + scratch.string());
    return std::atof(x("convert " + scratch.string() + " -format '%[fx:mean]' info:").c_str());
}

// Means of 0.03, 0.2, 0.01 and 0.15 go through stages 0, 1, 2 and then return true. The gaps
// between the thresholds keep a half-faded picture from counting as either state.
bool XSession::wait_for_menu(const std::string& window, const fs::path& scratch) const {
    int stage = 0; // 0: the text screen, 1: the logo shown, 2: black after it
    auto give_up = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < give_up) {
        double mean = brightness(window, scratch);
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

// A window that is not there gives an empty title and is simply asked for again.
bool XSession::waits_for_a_key(const std::string& window) const {
    for (int tries = 0; tries < 300; tries++) {
        if (x("xdotool getwindowname " + window).find("press a key") != std::string::npos)
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

} // namespace support
