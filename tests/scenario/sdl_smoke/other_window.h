// A window of the test's own on the X server, for the game's window to lose the focus to.
// Kept apart from the tests: Xlib's macros clash with GoogleTest's names.
#pragma once

class OtherWindow {
  public:
    // Maps a small window named "elsewhere"; id() is 0 when the server does not answer.
    explicit OtherWindow(const char* display);
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;
    unsigned long id() const { return window_; }

  private:
    void* server_ = nullptr;
    unsigned long window_ = 0;
};
