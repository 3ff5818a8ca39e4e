// The web page's host: the canvas, the keys and the sound of the page, and virtual time
// held to the page's clock. The program runs on the page's own thread; where the machine
// is ahead of the wall clock, the host sleeps by handing the thread back to the browser
// (the program's stack is put aside meanwhile and taken up again), so the page draws,
// plays and hears its keys while the game waits as it waited on DOS.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/gamepad/gamepad.h"
#include "host/realtime/loop.h"
#include "host/render/render.h"
#include "host/web/sound.h"
#include "pc/machine.h"

namespace webhost {

// What the page tells the host between two of its looks: a key, the focus lost, a
// gamepad's button, stick or going away, or the page hidden or shown again.
struct PageEvent {
    enum Kind { Press, Release, FocusLost, PadButton, PadStick, PadRemoved, Freeze, Thaw } kind;
    pc::KeyCode key{};
    int pad = 0;
    gamepad::Button button{};
    bool down = false;
    float x = 0, y = 0;
};

class WebHost : public pc::Host, realtime::Platform {
  public:
    WebHost();

    void yield(pc::Machine& machine) override { loop_.yield(machine); }
    uint64_t deadline() const override { return loop_.deadline(); }
    void speaker(const pc::SpeakerEvent& event) override { loop_.tone(event); }
    void finish(pc::Machine& machine, int status) override;

    // From the page, while the program sleeps: carried out at the host's next look.
    void post(const PageEvent& event) { events_.push_back(event); }
    // The machine's clock at the host's last look, for the page's tests.
    uint64_t clock() const { return clock_; }

  private:
    void sleep(realtime::WallClock::duration duration) override;
    void pump(pc::Machine& machine) override;
    void present(const pc::Display& display) override;
    bool plane_only_changed(const pc::Display& display) const;
    std::vector<render::Rect> changed(const pc::Display& display);

    Sound sound_;
    realtime::Loop loop_;
    gamepad::Pads pads_;
    std::vector<PageEvent> events_;
    render::Image image_;         // the picture as it is, 0xRRGGBB
    std::vector<uint32_t> shown_; // and on the canvas, RGBA
    std::vector<uint8_t> plane_;  // in mode 13h, the plane and the DAC it came from
    std::vector<uint8_t> dac_;
    uint32_t colours_[256] = {}; // the DAC's colours
    uint64_t clock_ = 0;
};

} // namespace webhost
