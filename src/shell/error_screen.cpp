// The error screen: the logo, the headline and the message in double-lined boxes, white
// and yellow on blue, until one key.
#include "shell/error_screen.h"

#include "machine/console.h"
#include "machine/keyboard.h"
#include "machine/vga.h"
#include "pc/pc.h"
#include "shell/error_logo.h"

namespace {

constexpr char Headline[] = "Hardware or software error !";
constexpr char Title[] = "ZuMbRaK v2.0";

constexpr uint8_t ScreenAttribute = 0x1A;
constexpr uint8_t HeadlineAttribute = 0x1B;
constexpr uint8_t MessageAttribute = 0x1E;

// A box edge: a corner, Length double lines, a corner. Lines longer than the screen
// wrap as any console output does.
void DOUBLE_LINE(char Left, int Length, char Right) {
    pc::putch(Left);
    for (int I = 0; I < Length; I++) pc::putch('\xCD');
    pc::putch(Right);
    CONSOLE_PRINT("\r\n");
}

} // namespace

void SHOW_ERROR_SCREEN(const char* Text) {
    SET_VIDEO_MODE(pc::ModeText80x25);
    CONSOLE_ATTRIBUTE(ScreenAttribute);
    CONSOLE_CLEAR();
    PRINT_ERROR_LOGO(Title);
    CONSOLE_ATTRIBUTE(HeadlineAttribute);
    DRAW_ERROR_BOX(Headline);
    CONSOLE_ATTRIBUTE(MessageAttribute);
    DRAW_ERROR_BOX(Text);
    KEYBOARD_REMOVE();
    if (CONSOLE_READ_KEY() == 0) CONSOLE_READ_KEY();
}

void DRAW_ERROR_BOX(const char* Text) {
    int Length = 0;
    if (Text) {
        while (Text[Length] != 0) Length++;
    }
    DOUBLE_LINE('\xC9', Length + 2, '\xBB');
    CONSOLE_PRINT("\xBA %s \xBA\r\n", Text ? Text : "");
    DOUBLE_LINE('\xC8', Length + 2, '\xBC');
}
