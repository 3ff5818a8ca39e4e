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

// In mode 13h with the colours as they were, only the plane's bytes need a look, and only
// the boxes in which they changed are rendered.
bool WebHost::plane_only_changed(const pc::Display& display) const {
    return display.mode == 0x13 && image_.width == 320 && image_.height == 200 &&
           plane_.size() == 64000 && std::equal(dac_.begin(), dac_.end(), &display.dac[0][0]);
}

// The boxes of the picture that changed since the last frame, with the picture brought up
// to date in image_.
std::vector<render::Rect> WebHost::changed(const pc::Display& display) {
    if (plane_only_changed(display)) {
        std::vector<render::Rect> boxes =
            render::changed_boxes(display.plane, plane_.data(), 320, 200);
        render::refresh_boxes(display.plane, colours_, boxes, image_, plane_.data());
        return boxes;
    }
    if (display.mode == 0x13) {
        plane_.assign(display.plane, display.plane + 64000);
        dac_.assign(&display.dac[0][0], &display.dac[0][0] + 256 * 3);
        render::dac_colours(display.dac, colours_);
    } else {
        plane_.clear();
    }
    render::Image previous = std::move(image_);
    image_ = render::render_display(display);
    if (image_.width != previous.width || image_.height != previous.height)
        return {{0, 0, image_.width, image_.height}};
    return render::changed_boxes(image_.pixels.data(), previous.pixels.data(), image_.width,
                                 image_.height);
}

// The canvas keeps what it was given: only the box around the boxes that changed is put on
// it, which is what the browser copies and shows anew.
void WebHost::present(const pc::Display& display) {
    std::vector<render::Rect> boxes = changed(display);
    if (boxes.empty()) return;
    shown_.resize(image_.pixels.size());
    int width = image_.width;
    int left = width, top = image_.height, right = 0, bottom = 0;
    for (const render::Rect& box : boxes) {
        for (int y = box.y; y < box.y + box.height; y++) {
            for (int x = box.x; x < box.x + box.width; x++) {
                // 0xRRGGBB becomes the bytes R, G, B, 255 of the canvas.
                uint32_t p = image_.pixels[size_t(y) * size_t(width) + size_t(x)];
                shown_[size_t(y) * size_t(width) + size_t(x)] =
                    0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
            }
        }
        left = std::min(left, box.x);
        top = std::min(top, box.y);
        right = std::max(right, box.x + box.width);
        bottom = std::max(bottom, box.y + box.height);
    }
    show_picture(shown_.data(), width, image_.height, left, top, right - left, bottom - top);
}

void WebHost::finish(pc::Machine& machine, int status) {
    // The last screen stays on the canvas, as a DOS screen stayed after its program, and
    // the last sounds play out.
    present(machine.display());
    loop_.play_out(machine.clock());
}

} // namespace webhost
