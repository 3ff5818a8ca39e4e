// The fatal report and the guarded helpers for memory and files.
#include "base/guard.h"

#include <cstdarg>

#include "machine/console.h"
#include "machine/keyboard.h"
#include "machine/vga.h"
#include "shell/error_logo.h"

namespace {

// Holds the longest message whole: the seek failure with the longest archive name comes
// to 103 characters.
constexpr int MessageBytes = 128;
constexpr uint32_t LargestBlock = 65535;

constexpr char FormatFailure[] = "Chyba pri pouzit\xA1 funkcie %s";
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

void FATAL_ERROR(const char* Format, ...) {
    char Message[MessageBytes];
    va_list Arguments;
    va_start(Arguments, Format);
    int Written = pc::vsprintf(Message, sizeof Message, Format, Arguments);
    va_end(Arguments);
    if (Written < 0) {
        // The fallback is tried once: should it fail as well, nothing more is shown.
        if (Format != FormatFailure) FATAL_ERROR(FormatFailure, "vsprintf");
        pc::exit(0);
    }
    SHOW_ERROR_SCREEN(Message);
}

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

void* TAKE_BLOCK(uint16_t Count, uint16_t Size) {
    uint32_t Request = uint32_t(Count) * uint32_t(Size);
    void* Block = nullptr;
    if (Request > 0 && Request <= LargestBlock) Block = pc::calloc(Request, 1);
    if (Block == nullptr) {
        FATAL_ERROR("Nedostatok volnej pam\x84te !");
        pc::exit(0);
    }
    return Block;
}

void FREE_BLOCK(void* Block) {
    if (Block) pc::free(Block);
}

void CLOSE_FILE(pc::Stream* Stream) {
    if (pc::fclose(Stream) == pc::Eof) {
        FATAL_ERROR("Chyba pri zatvoren\xA1 s\xA3"
                    "boru !");
        pc::exit(0);
    }
}
