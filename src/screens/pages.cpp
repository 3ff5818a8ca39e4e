// The logo, information and ending pages: a picture faded in over a black DAC, a wait,
// and a fade back to black.
#include "screens/pages.h"

#include "machine/console.h"
#include "machine/keyboard.h"
#include "machine/timing.h"
#include "machine/vga.h"
#include "resources/files.h"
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

void ENDING_PAGE(uint8_t* Palette) {
    KEYBOARD_REMOVE();
    LOGO_PAGE(Palette);
    BLACK_OUT_PALETTE();
    SHOW_PIC("end.pic");
    LOAD_RGB(Palette, "end.rgb");
    SHOW_PALETTE(Palette, 0, 0);
    // An extended key comes as 0 and then its code.
    if (CONSOLE_READ_KEY() == 0) CONSOLE_READ_KEY();
    WRITE_END_FILE();
    SHOW_PALETTE(Palette, 1, 0);
    KEYBOARD_INSTALL();
}
