#include "host/web/host.h"

#include <emscripten.h>

#include "host/render/render.h"
#include "pc/costs.h"

namespace webhost {

namespace {

// Virtual and wall time are compared at every frame and halfway between two (in PIT
// clocks, a 120th of a second); between two looks the program runs freely.
constexpr uint64_t SyncClocks = pc::cost::ClocksPerSecond / 120;
constexpr double FrameMilliseconds = 1000.0 / 60;
// A machine this far behind the wall clock (the tab slept) forgets the debt.
constexpr double MaxDebtMilliseconds = 100;

// The page draws a picture of RGBA bytes on its canvas.
EM_JS(void, show_picture, (const uint32_t* pixels, int width, int height), {
    Module.showPicture(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});

} // namespace

void WebHost::yield(pc::Machine& machine) {
    if (machine.clock() < next_sync_) return;
    sync(machine);
}

void WebHost::sync(pc::Machine& machine) {
    uint64_t clock = machine.clock();
    next_sync_ = clock + SyncClocks;
    double now = emscripten_get_now();
    if (!started_) {
        started_ = true;
        keys_.emplace(machine.keyboard);
        clock_base_ = clock;
        wall_base_ = now;
        next_frame_ = now;
    }
    double due =
        wall_base_ + double(clock - clock_base_) * 1000.0 / double(pc::cost::ClocksPerSecond);
    if (now - due > MaxDebtMilliseconds) {
        clock_base_ = clock;
        wall_base_ = due = now;
    }
    if (due - now >= 1) {
        emscripten_sleep(unsigned(due - now));
        now = emscripten_get_now();
    }
    take_events(machine);
    keys_->release_due(clock);
    if (now >= next_frame_) {
        present(machine.display());
        next_frame_ += FrameMilliseconds;
        if (next_frame_ < now) next_frame_ = now + FrameMilliseconds;
    }
}

void WebHost::take_events(pc::Machine& machine) {
    uint64_t clock = machine.clock();
    for (const PageEvent& event : events_) {
        std::vector<gamepad::KeyChange> changes;
        switch (event.kind) {
        case PageEvent::Press: keys_->press(event.key, clock); break;
        case PageEvent::Release: keys_->release(event.key, clock); break;
        case PageEvent::FocusLost: keys_->release_all(); break;
        case PageEvent::PadButton: changes = pads_.button(event.pad, event.button, event.down); break;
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

void WebHost::speaker(const pc::SpeakerEvent& event) {}

void WebHost::finish(pc::Machine& machine, int status) {
    // The last screen stays on the canvas, as a DOS screen stayed after its program.
    present(machine.display());
}

} // namespace webhost
