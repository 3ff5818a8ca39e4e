// An X server of a test's own (Xvfb), and the X tools that look at its windows and press
// keys into them as a player would: for the tests of the real window.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace support {

bool on_path(const char* program);

// Runs a shell command; its standard output, the trailing newline cut.
std::string capture(const std::string& command);

// Starts a program in a directory (the current one when empty), standard input from
// /dev/null and its output to out_fd (or nowhere), on the display given, with the dummy
// sound driver.
pid_t spawn(const std::vector<std::string>& argv, const std::filesystem::path& directory,
            int out_fd, const char* display);

// The exit status, or -1 when the process is still running after the time allowed.
int wait_for(pid_t pid, std::chrono::seconds allowed);

class XSession {
  public:
    XSession() = default;
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    ~XSession();

    // Starts Xvfb on a display it picks itself; false when it does not start.
    bool start();
    // Starts a window manager (openbox) on it, for the tests that minimise a window or
    // give the focus to another; false when it is not installed or does not come up.
    bool start_window_manager();
    const std::string& display() const { return display_; }

    // Runs an X tool on the display; its standard output, its errors dropped.
    std::string x(const std::string& command) const;
    // The first window of this title, waited for up to ten seconds; "" when none came.
    std::string find_window(const std::string& title) const;
    // Presses and releases keys as a keyboard does, into the window, focused first.
    void keys(const std::string& window, const std::string& names) const;
    // The mean brightness of what the window shows, 0 to 1; scratch receives the capture.
    double brightness(const std::string& window, const std::filesystem::path& scratch) const;
    // The game's menu comes after the logo has faded out to black; false when it does not.
    bool wait_for_menu(const std::string& window, const std::filesystem::path& scratch) const;
    // The run has ended on a text screen and the window's title asks for a key; false when
    // that does not come within thirty seconds.
    bool waits_for_a_key(const std::string& window) const;

  private:
    pid_t server_ = -1, manager_ = -1;
    std::string display_;
};

} // namespace support
