// The text console over the runtime's conio.
#include "machine/console.h"

#include <cstdarg>

#include "pc/pc.h"

namespace {

// Longer than any line the program prints: a box around the longest fatal message.
constexpr int ConsoleLineBytes = 512;

} // namespace

void CONSOLE_CLEAR() {
    pc::clrscr();
}

void CONSOLE_ATTRIBUTE(uint8_t Attribute) {
    pc::textattr(Attribute);
}

void CONSOLE_FOREGROUND(uint8_t Colour) {
    pc::textcolor(Colour);
}

void CONSOLE_BACKGROUND(uint8_t Colour) {
    pc::textbackground(Colour);
}

// The line is built in a local buffer first, with the buffer's size passed along as the limit. It
// is then written as finished text, so a percent sign inside an argument is shown as it is.
void CONSOLE_PRINT(const char* Format, ...) {
    char Line[ConsoleLineBytes];
    va_list Arguments;
    va_start(Arguments, Format);
    pc::vsprintf(Line, sizeof Line, Format, Arguments);
    va_end(Arguments);
    pc::cputs(Line);
}

void CONSOLE_GOTO(int Column, int Row) {
    pc::gotoxy(Column, Row);
}

int CONSOLE_COLUMN() {
    return pc::wherex();
}

int CONSOLE_ROW() {
    return pc::wherey();
}

void CONSOLE_WINDOW(int Left, int Top, int Right, int Bottom) {
    pc::window(Left, Top, Right, Bottom);
}

void CONSOLE_TEXT_MODE(int Mode) {
    pc::textmode(Mode);
}

// As in conio, this waits when no key is ready. An arrow or function key takes two calls: 0 first,
// then its scan code.
int CONSOLE_READ_KEY() {
    return pc::getch();
}

int CONSOLE_KEY_AVAILABLE() {
    return pc::kbhit();
}

void PRINT_STDOUT(const char* Format, ...) {
    char Line[ConsoleLineBytes];
    va_list Arguments;
    va_start(Arguments, Format);
    pc::vsprintf(Line, sizeof Line, Format, Arguments);
    va_end(Arguments);
    // The line goes in as an argument, not as the format, so it is not expanded twice.
    pc::printf("%s", Line);
}
