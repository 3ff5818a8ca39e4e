// The logo and information pages: a picture faded in over a black DAC, a wait, and a
// fade back to black.
#include "screens/pages.h"

#include "machine/fade.h"
#include "machine/keyboard.h"
#include "machine/timing.h"
#include "machine/vga.h"
#include "resources/picture.h"

namespace {

constexpr uint16_t LogoMilliseconds = 2500;

} // namespace

void LOGO_PAGE(uint8_t* Palette) {
    BLACK_OUT_PALETTE();
    SHOW_PIC("logo.pic");
    LOAD_RGB(Palette, "logo.rgb");
    SHOW_PALETTE(Palette, 0, 0);
    WAIT_MS(LogoMilliseconds);
    SHOW_PALETTE(Palette, 1, 0);
}

void INFO_PAGE(uint8_t* Palette) {
    LOAD_PICTURE("info", Palette);
    SHOW_PALETTE(Palette, 0, 0);
    while (!KEY_FLAG(KeySpace)) {
    }
    SHOW_PALETTE(Palette, 1, 0);
}
