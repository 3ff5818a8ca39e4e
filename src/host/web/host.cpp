#include "host/web/host.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>

#include "host/render/render.h"

namespace webhost {

namespace {

using namespace std::chrono_literals;

// The page compares virtual and wall time at every frame: each look that sleeps wakes the
// browser and takes the program's stack apart and back, so there are no looks between
// frames. A wait shorter than the browser's timers is not handed back to it.
constexpr realtime::Timing PageTiming{60, 1ms, Sound::QueueMilliseconds};

// The page puts the box of the picture that changed, from the RGBA bytes of the whole, on
// its canvas.
EM_JS(void, show_picture,
      (const uint32_t* pixels, int width, int height, int x, int y, int box_width, int box_height),
      {
          Module.showPicture(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height, x,
                             y, box_width, box_height);
      });

} // namespace

WebHost::WebHost() : loop_(*this, &sound_, PageTiming) {}

// The page draws, plays and takes its keys meanwhile. The browser's timers count whole
// milliseconds: the sleep is rounded up, so the host never wakes before the frame it waits
// for is due.
void WebHost::sleep(realtime::WallClock::duration duration) {
    emscripten_sleep(unsigned(std::chrono::ceil<std::chrono::milliseconds>(duration).count()));
}

void WebHost::pump(pc::Machine& machine) {
    uint64_t clock = clock_ = machine.clock();
    keys::KeyHold& keys = loop_.keys();
    for (const PageEvent& event : events_) {
        std::vector<gamepad::KeyChange> changes;
        switch (event.kind) {
        case PageEvent::Press: keys.press(event.key, clock); break;
        case PageEvent::Release: keys.release(event.key, clock); break;
        case PageEvent::FocusLost: keys.release_all(clock); break;
        case PageEvent::PadButton:
            changes = pads_.button(event.pad, event.button, event.down);
            break;
        case PageEvent::PadStick: changes = pads_.stick(event.pad, event.x, event.y); break;
        case PageEvent::PadRemoved: changes = pads_.removed(event.pad); break;
        case PageEvent::Freeze: loop_.set_frozen(true); break;
        case PageEvent::Thaw: loop_.set_frozen(false); break;
        }
        for (const gamepad::KeyChange& change : changes) {
            if (change.down)
                keys.press(change.key, clock);
            else
                keys.release(change.key, clock);
        }
    }
    events_.clear();
}

// In mode 13h the picture is the plane through the DAC: while neither changes, the picture
// on the canvas stands, and nothing is rendered.
bool WebHost::unchanged(const pc::Display& display) {
    if (display.mode != 0x13) {
        plane_.clear();
        return false;
    }
    const uint8_t* dac = &display.dac[0][0];
    if (plane_.size() == 64000 && std::equal(plane_.begin(), plane_.end(), display.plane) &&
        std::equal(dac_.begin(), dac_.end(), dac))
        return true;
    plane_.assign(display.plane, display.plane + 64000);
    dac_.assign(dac, dac + 256 * 3);
    return false;
}

// The canvas keeps what it was given: only the box around the pixels that changed is put
// on it, which is what the browser copies and shows anew.
void WebHost::present(const pc::Display& display) {
    if (unchanged(display)) return;
    render::Image image = render::render_display(display);
    bool resized = image.width != shown_width_ || image.height != shown_height_;
    if (resized) {
        shown_.assign(image.pixels.size(), 0);
        shown_width_ = image.width;
        shown_height_ = image.height;
    }
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; y++) {
        const uint32_t* row = &image.pixels[size_t(y) * size_t(image.width)];
        uint32_t* shown = &shown_[size_t(y) * size_t(image.width)];
        for (int x = 0; x < image.width; x++) {
            // 0xRRGGBB becomes the bytes R, G, B, 255 of the canvas.
            uint32_t p = row[x];
            uint32_t rgba = 0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
            if (rgba == shown[x]) continue;
            shown[x] = rgba;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (resized) {
        left = top = 0;
        right = image.width - 1;
        bottom = image.height - 1;
    }
    if (right < 0) return;
    show_picture(shown_.data(), image.width, image.height, left, top, right - left + 1,
                 bottom - top + 1);
}

void WebHost::finish(pc::Machine& machine, int status) {
    // The last screen stays on the canvas, as a DOS screen stayed after its program, and
    // the last sounds play out.
    present(machine.display());
    loop_.play_out(machine.clock());
}

} // namespace webhost
