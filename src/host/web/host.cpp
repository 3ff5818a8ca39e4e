#include "host/web/host.h"

#include <emscripten.h>

#include <chrono>

#include "host/render/render.h"
#include "pc/costs.h"

namespace webhost {

namespace {

using namespace std::chrono_literals;

// Virtual and wall time are compared at every frame and halfway between two (in PIT
// clocks, a 120th of a second); between two looks the program runs freely.
constexpr uint64_t SyncClocks = pc::cost::ClocksPerSecond / 120;
// The display's frame rate.
constexpr auto FramePeriod = std::chrono::nanoseconds(1000000000 / 60);

// The page draws a picture of RGBA bytes on its canvas.
EM_JS(void, show_picture, (const uint32_t* pixels, int width, int height),
      { Module.showPicture(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height); });

} // namespace

void WebHost::yield(pc::Machine& machine) {
    if (machine.clock() < next_sync_) return;
    sync(machine);
}

void WebHost::sync(pc::Machine& machine) {
    uint64_t clock = machine.clock();
    next_sync_ = clock + SyncClocks;
    if (!started_) {
        started_ = true;
        keys_.emplace(machine.keyboard);
        next_frame_ = last_settle_ = WallClock::now();
        pacer_.start(clock, next_frame_);
    }
    // What sounded up to now is sent before the sleep, so the worklet never waits.
    sound_.update(clock);
    WallClock::time_point now = WallClock::now();
    WallClock::time_point due = pacer_.due(clock, now);
    // While the machine catches up a small debt, the sound queue runs long for a moment;
    // it is judged only when the two clocks are level.
    bool level = now <= due;
    if (due - now >= 1ms) {
        // The page draws, plays and takes its keys meanwhile.
        emscripten_sleep(
            unsigned(std::chrono::round<std::chrono::milliseconds>(due - now).count()));
        now = WallClock::now();
    }
    if (level) {
        sound_.settle(std::chrono::duration<double>(now - last_settle_).count());
        pacer_.set_speed(clock, sound_.speed());
        last_settle_ = now;
    }
    take_events(machine);
    keys_->release_due(clock);
    if (now >= next_frame_) {
        present(machine.display());
        next_frame_ += FramePeriod;
        if (next_frame_ < now) next_frame_ = now + FramePeriod;
    }
    uint64_t frame_clock = pacer_.clock_at(next_frame_);
    if (frame_clock > clock && frame_clock < next_sync_) next_sync_ = frame_clock;
}

void WebHost::take_events(pc::Machine& machine) {
    uint64_t clock = machine.clock();
    for (const PageEvent& event : events_) {
        std::vector<gamepad::KeyChange> changes;
        switch (event.kind) {
        case PageEvent::Press: keys_->press(event.key, clock); break;
        case PageEvent::Release: keys_->release(event.key, clock); break;
        case PageEvent::FocusLost: keys_->release_all(); break;
        case PageEvent::PadButton:
            changes = pads_.button(event.pad, event.button, event.down);
            break;
        case PageEvent::PadStick: changes = pads_.stick(event.pad, event.x, event.y); break;
        case PageEvent::PadRemoved: changes = pads_.removed(event.pad); break;
        }
        for (const gamepad::KeyChange& change : changes) {
            if (change.down)
                keys_->press(change.key, clock);
            else
                keys_->release(change.key, clock);
        }
    }
    events_.clear();
}

void WebHost::present(const pc::Display& display) {
    render::Image image = render::render_display(display);
    // 0xRRGGBB becomes the bytes R, G, B, 255 of the canvas.
    std::vector<uint32_t> rgba(image.pixels.size());
    for (size_t i = 0; i < rgba.size(); i++) {
        uint32_t p = image.pixels[i];
        rgba[i] = 0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
    }
    if (rgba == shown_) return;
    shown_ = std::move(rgba);
    show_picture(shown_.data(), image.width, image.height);
}

void WebHost::speaker(const pc::SpeakerEvent& event) {
    sound_.tone(event);
}

void WebHost::finish(pc::Machine& machine, int status) {
    // The last screen stays on the canvas, as a DOS screen stayed after its program, and
    // the last sounds play out.
    present(machine.display());
    sound_.play_out(machine.clock());
}

} // namespace webhost
