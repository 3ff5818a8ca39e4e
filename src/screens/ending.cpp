// The ending page after the fifth sector: the logo, then the ending picture until a key
// read from the console, and the ending file written.
#include "screens/ending.h"

#include "machine/console.h"
#include "machine/fade.h"
#include "machine/keyboard.h"
#include "machine/vga.h"
#include "resources/files.h"
#include "resources/picture.h"
#include "screens/pages.h"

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
