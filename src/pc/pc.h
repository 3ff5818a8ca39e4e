// What a DOS program sees of its PC: the runtime library, the BIOS and the ports.
//
// The game calls these where a DOS program would call the C runtime, raise a BIOS
// interrupt or touch a port. Every call first charges its cost to the machine's clock
// (pc/costs.h) and then is a yield point: interrupts that fell due are delivered there,
// in order, as calls of the current vectors.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace pc {

using Handler = void (*)();

// ---- Ports and interrupt vectors -------------------------------------------------------

uint8_t inp(uint16_t port);
void outp(uint16_t port, uint8_t value);
Handler getvect(uint8_t number);
void setvect(uint8_t number, Handler handler);

// Lets time pass: charges the given number of PIT clocks and delivers what fell due.
// A busy-wait on memory that a handler writes calls this (through its accessor) on
// every pass, so that the handler gets its chance.
void spend(uint32_t clocks);
// A read of memory that an interrupt handler writes (the key table, the music words):
// charged as one and a yield point, so that a busy-wait on it lets the handler run.
void shared_read();
// The play frame's own work (moving, steering, testing and drawing into the work buffer),
// charged once a frame.
void frame_work();

// ---- BIOS data area, segment 0040h ---------------------------------------------------------

inline constexpr uint16_t BiosShiftState = 0x17; // two bytes: 0040:0017 and 0040:0018
inline constexpr uint16_t BiosTickCount = 0x6C;  // 32-bit timer tick count

uint16_t bios_peekw(uint16_t offset);
uint32_t bios_peekl(uint16_t offset);
void bios_pokew(uint16_t offset, uint16_t value);

// ---- Timing and the speaker (runtime library) -------------------------------------------

// Waits the given milliseconds by polling the timer. Works with interrupts off and
// inside a handler. A handler that runs meanwhile takes its time out of the wait, not on
// top of it; one that is still running when the time is up ends the wait as it returns.
void delay(unsigned milliseconds);
// Loads PIT channel 2 with 1,193,180 / hertz and opens the speaker gate. A frequency of
// 18 Hz or less (whose divisor would not fit 16 bits) leaves the speaker as it was.
void sound(unsigned hertz);
void nosound();

// ---- Video BIOS and memory ----------------------------------------------------------------

inline constexpr uint8_t ModeText80x25 = 0x03;
inline constexpr uint8_t ModeGraphics320x200 = 0x13;
inline constexpr uint32_t PlaneBytes = 64000;

// Interrupt 10h, function 00h: sets the mode, clears the screen and loads the default DAC.
void video_mode(uint8_t mode);
// Interrupt 10h, function 1003h: attribute bit 7 blinks (1) or selects a bright
// background (0).
void video_blink(uint8_t enable);
// Segment A000h: the 64,000 bytes of mode 13h and two spare bytes behind them.
uint8_t* video_memory();
// Charges the given number of bytes written to video memory.
void video_written(uint32_t bytes);

// ---- Text console (conio) -----------------------------------------------------------------

inline constexpr int TextMode80x25 = 3;
inline constexpr int TextMode80x50 = 64;

void clrscr();
void textattr(uint8_t attribute);
void textcolor(uint8_t colour);
void textbackground(uint8_t colour);
// The console's formatted print, without a length limit. The game formats a line into
// its own buffer and writes it with cputs (CONSOLE_PRINT); the tests print through this.
int cprintf(const char* format, ...);
int cputs(const char* text);
void putch(char c);
void gotoxy(int column, int row);
int wherex();
int wherey();
void window(int left, int top, int right, int bottom);
void textmode(int mode);
int getch();
int kbhit();

// ---- Standard output ------------------------------------------------------------------------

// Text in the DOS code page to the program's standard output.
int printf(const char* format, ...);

// ---- Formatted print into a buffer -----------------------------------------------------

// Formats into a buffer of the given size. Returns the number of characters written, or
// -1 when the format fails or the text would not fit; the buffer always ends with a zero.
int vsprintf(char* buffer, size_t size, const char* format, va_list arguments);
int sprintf(char* buffer, size_t size, const char* format, ...);

// ---- Streams ----------------------------------------------------------------------------------

struct Stream;
inline constexpr int Eof = -1;
inline constexpr int SeekSet = 0;
inline constexpr int SeekCur = 1;
inline constexpr int SeekEnd = 2;

// Modes "rb", "rt", "wb" and "wt". Files live in the current directory. In text mode a
// line feed is written as carriage return and line feed, the pair reads back as a line
// feed, and Ctrl-Z ends the file. Returns null when the file cannot be opened.
Stream* fopen(const char* name, const char* mode);
int fclose(Stream* stream); // 0, or Eof when the close fails
size_t fread(void* buffer, size_t size, size_t count, Stream* stream);
size_t fwrite(const void* buffer, size_t size, size_t count, Stream* stream);
int getw(Stream* stream);           // a 16-bit little-endian word, or Eof (-1)
int putw(int word, Stream* stream); // the word, or Eof
char* fgets(char* buffer, int size, Stream* stream);
int fputs(const char* text, Stream* stream);
int fseek(Stream* stream, int32_t offset, int whence);
int feof(Stream* stream);
int file_exists(const char* name);

// ---- Heap ------------------------------------------------------------------------------------

// The heap has a fixed capacity, as conventional memory had.
void* calloc(size_t count, size_t size);
void free(void* block);
uint32_t coreleft();

// ---- Calendar time, random numbers, exit -------------------------------------------

int32_t time(); // seconds since 1970
void srand(unsigned seed);
int rand(); // 0 to 32767
// Flushes and closes every stream, puts back interrupt 1Ch if the program's handler is
// in it, stops the tone and ends the program with the status.
[[noreturn]] void exit(int status);

} // namespace pc
