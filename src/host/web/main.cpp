// The functions the page calls: play the game on the page's clock, or run a runner script
// on virtual time alone as zumbrak-headless does; keys, the focus and the page's being
// hidden from the page.
#include <emscripten.h>

#include <vector>

#include "host/headless/runner.h"
#include "host/web/host.h"
#include "host/web/keys.h"
#include "host/web/pads.h"
#include "main.h"
#include "pc/clocks.h"

namespace {

// The program's name on its command line, in the page and in its test runs alike.
constexpr const char* ProgramName = "zumbrak";

webhost::WebHost* Playing = nullptr;

void post(const webhost::PageEvent& event) {
    if (Playing) Playing->post(event);
}

} // namespace

extern "C" {

// Runs the game in the current directory until it ends; returns its exit status.
EMSCRIPTEN_KEEPALIVE int web_play() {
    webhost::WebHost host;
    Playing = &host;
    int status;
    {
        pc::Machine machine(&host);
        status = machine.run(MAIN, {ProgramName});
    }
    Playing = nullptr;
    return status;
}

// Runs zumbrak-headless with no pacing, in the current directory, on the options the page
// took from its query: the runner's own command line, script reader and checks, its
// messages on standard error. Returns the runner's status.
EMSCRIPTEN_KEEPALIVE int web_run_script(int count, char** options) {
    std::vector<char*> argv{const_cast<char*>(ProgramName)};
    argv.insert(argv.end(), options, options + count);
    argv.push_back(nullptr);
    return headless::headless_main(int(argv.size()) - 1, argv.data(), MAIN);
}

// A key by its KeyboardEvent.code goes down or up.
EMSCRIPTEN_KEEPALIVE void web_key(const char* code, int down) {
    std::optional<pc::KeyCode> key = webhost::set1_key(code);
    if (key) post({down ? webhost::PageEvent::Press : webhost::PageEvent::Release, *key});
}

// The page lost the focus: every key goes up.
EMSCRIPTEN_KEEPALIVE void web_focus_lost() {
    post({webhost::PageEvent::FocusLost});
}

// A gamepad's button, by its number in the standard layout, goes down or up.
EMSCRIPTEN_KEEPALIVE void web_pad_button(int pad, int number, int down) {
    std::optional<gamepad::Button> button = webhost::standard_button(number);
    if (!button) return;
    webhost::PageEvent event{webhost::PageEvent::PadButton};
    event.pad = pad;
    event.button = *button;
    event.down = down != 0;
    post(event);
}

// A gamepad's left stick moved.
EMSCRIPTEN_KEEPALIVE void web_pad_stick(int pad, double x, double y) {
    webhost::PageEvent event{webhost::PageEvent::PadStick};
    event.pad = pad;
    event.x = float(x);
    event.y = float(y);
    post(event);
}

// A gamepad went away.
EMSCRIPTEN_KEEPALIVE void web_pad_removed(int pad) {
    webhost::PageEvent event{webhost::PageEvent::PadRemoved};
    event.pad = pad;
    post(event);
}

// The page was hidden and the game stands still, or it is shown again and goes on.
EMSCRIPTEN_KEEPALIVE void web_set_frozen(int frozen) {
    post({frozen ? webhost::PageEvent::Freeze : webhost::PageEvent::Thaw});
}

// The game's virtual time in milliseconds at the host's last look; 0 when no game runs.
EMSCRIPTEN_KEEPALIVE double web_clock_ms() {
    return Playing ? double(pc::clocks_to_ms(Playing->clock())) : 0;
}

// Whether the page's keyboard has the key, so the page keeps it from the browser.
EMSCRIPTEN_KEEPALIVE int web_has_key(const char* code) {
    return webhost::set1_key(code).has_value();
}

} // extern "C"
