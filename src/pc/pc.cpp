// The pc:: calls of a DOS program, each acting on the current machine: its cost is
// charged first, then the call is a yield point.
#include "pc/pc.h"

#include <cstdio>
#include <string>

#include "pc/clocks.h"
#include "pc/costs.h"
#include "pc/machine.h"

namespace pc {

namespace {

// Looked up afresh on each call instead of being kept in a variable, so a pc:: call acts on
// whichever machine is current at that moment.
Machine& M() {
    return Machine::current();
}

// The runtime library's sound() divides this, a little below the PIT's own rate.
constexpr unsigned SoundDivisorBase = 1193180;

} // namespace

uint8_t inp(uint16_t port) {
    return M().in(port);
}
void outp(uint16_t port, uint8_t value) {
    M().out(port, value);
}

Handler getvect(uint8_t number) {
    // A handler that runs during the charge may change the vector; the caller gets the one in
    // force afterwards.
    M().charge(cost::RuntimeCall);
    return M().vector(number);
}

// Stores the handler before charging, so an interrupt delivered in the charge already goes to the
// new handler.
void setvect(uint8_t number, Handler handler) {
    M().set_vector(number, handler);
    M().charge(cost::RuntimeCall);
}

void spend(uint32_t clocks) {
    M().charge(clocks);
}

void shared_read() {
    M().charge(cost::SharedRead);
}

void frame_work() {
    M().charge(cost::PlayFrame);
}

// Charges before it reads, so the word includes what a handler run by the charge has just written.
uint16_t bios_peekw(uint16_t offset) {
    M().charge(cost::SharedRead);
    return M().bios.peekw(offset);
}

uint32_t bios_peekl(uint16_t offset) {
    M().charge(cost::SharedRead);
    return M().bios.peekl(offset);
}

// Writes before it charges, the reverse of the peeks: a handler run by the charge already sees the
// new word.
void bios_pokew(uint16_t offset, uint16_t value) {
    M().bios.pokew(offset, value);
    M().charge(cost::SharedRead);
}

void delay(unsigned ms) {
    M().wait(ms_to_clocks(ms));
}

void sound(unsigned hertz) {
    if (hertz <= 18) return;
    // 18 Hz would give 66,287, over the 16-bit limit of 65,535, while 19 Hz gives 62,798. 440 Hz
    // gives 2,711, or 0A97h, sent below as 97h and then 0Ah.
    uint16_t divisor = uint16_t(SoundDivisorBase / hertz);
    uint8_t gate = inp(0x61);
    bool off = (gate & 3) == 0;
    // The control word makes Pit expect a low byte next, but it also stops the count. It is left
    // out while a tone sounds, so the pitch changes without a silent gap.
    if (off) outp(0x43, 0xB6);
    outp(0x42, uint8_t(divisor));
    outp(0x42, uint8_t(divisor >> 8));
    // The gate opens last, once the new divisor is complete; opened earlier, it could let the
    // previous pitch through.
    if (off) outp(0x61, uint8_t(gate | 3));
}

// Clears the two speaker bits and keeps the rest of port 61h. With both clear, the next sound()
// sends its control word again.
void nosound() {
    outp(0x61, uint8_t(inp(0x61) & ~3));
}

void video_mode(uint8_t mode) {
    Machine& m = M();
    m.charge(cost::ModeSet);
    m.vga.set_mode(mode);
    // The attribute is saved across the console's reset, so the text colours in use outlive the
    // mode change.
    uint8_t attribute = m.console.attribute();
    m.console.reset();
    m.console.set_attribute(attribute);
}

void video_blink(uint8_t enable) {
    M().vga.set_blink(enable != 0);
    M().charge(cost::PortAccess);
}

// Writes through this pointer are not seen here; the caller reports them with video_written().
uint8_t* video_memory() {
    return M().vga.plane();
}

void video_written(uint32_t bytes) {
    Machine& m = M();
    // Bytes short of a whole clock are carried over, so many small writes cost as much as one
    // large one. If a clock were worth 4 bytes, a carry of 3 and 6 new bytes would charge 2 clocks
    // and carry 1. The sum is 64 bits wide so that it cannot wrap.
    uint64_t total = uint64_t(m.video_carry_) + bytes;
    m.video_carry_ = uint32_t(total % cost::VideoBytesPerClock);
    m.charge(total / cost::VideoBytesPerClock);
}

void clrscr() {
    M().console.clear();
}
void textattr(uint8_t attribute) {
    M().console.set_attribute(attribute);
}
void textcolor(uint8_t colour) {
    M().console.set_foreground(colour);
}
void textbackground(uint8_t colour) {
    M().console.set_background(colour);
}

int cprintf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int n = M().console.print(format, arguments);
    va_end(arguments);
    return n;
}

int cputs(const char* text) {
    return M().console.write(text);
}
void putch(char c) {
    M().console.put(c);
}
void gotoxy(int column, int row) {
    M().console.go_to(column, row);
}
int wherex() {
    return M().console.column();
}
int wherey() {
    return M().console.row();
}
void window(int left, int top, int right, int bottom) {
    M().console.set_window(left, top, right, bottom);
}
void textmode(int mode) {
    M().console.text_mode(mode);
}
int getch() {
    return M().console.read_key();
}

// The charge moves the clock on, so a loop that polls for a key gives the keyboard interrupt its
// chance to arrive.
int kbhit() {
    M().charge(cost::SharedRead);
    return M().console.key_available();
}

int printf(const char* format, ...) {
    va_list arguments, copy;
    va_start(arguments, format);
    // The first pass only measures. It uses up its argument list, so it works on a copy and leaves
    // the original for the second pass.
    va_copy(copy, arguments);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        va_end(arguments);
        return -1;
    }
    // One more than the length, for the closing zero that vsnprintf writes; the output call below
    // gets n and leaves that zero out.
    std::string text(size_t(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    M().charge(cost::RuntimeCall);
    M().standard_output(text.data(), size_t(n));
    return n;
}

int vsprintf(char* buffer, size_t size, const char* format, va_list arguments) {
    M().charge(cost::RuntimeCall);
    return Dos::format(buffer, size, format, arguments);
}

// The charge is made in vsprintf(), so adding one here would count the call twice.
int sprintf(char* buffer, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int n = vsprintf(buffer, size, format, arguments);
    va_end(arguments);
    return n;
}

Stream* fopen(const char* name, const char* mode) {
    return M().dos.open(name, mode);
}
int fclose(Stream* stream) {
    return M().dos.close(stream);
}
size_t fread(void* buffer, size_t size, size_t count, Stream* stream) {
    return M().dos.read(buffer, size, count, stream);
}
size_t fwrite(const void* buffer, size_t size, size_t count, Stream* stream) {
    return M().dos.write(buffer, size, count, stream);
}
int getw(Stream* stream) {
    return M().dos.get_word(stream);
}
int putw(int word, Stream* stream) {
    return M().dos.put_word(word, stream);
}
char* fgets(char* buffer, int size, Stream* stream) {
    return M().dos.get_line(buffer, size, stream);
}
int fputs(const char* text, Stream* stream) {
    return M().dos.put_string(text, stream);
}
int fseek(Stream* stream, int32_t offset, int whence) {
    return M().dos.seek(stream, offset, whence);
}
int feof(Stream* stream) {
    return M().dos.at_end(stream);
}
int file_exists(const char* name) {
    return M().dos.exists(name);
}

void* calloc(size_t count, size_t size) {
    M().charge(cost::RuntimeCall);
    return M().dos.calloc(count, size);
}

void free(void* block) {
    M().dos.free(block);
    M().charge(cost::RuntimeCall);
}

uint32_t coreleft() {
    M().charge(cost::RuntimeCall);
    return M().dos.coreleft();
}

int32_t time() {
    M().charge(cost::RuntimeCall);
    return M().dos.time();
}

void srand(unsigned seed) {
    M().dos.seed(seed);
}

// The number is drawn after the charge, so a handler that runs in it and calls rand() takes its
// number from the sequence first.
int rand() {
    M().charge(cost::RuntimeCall);
    return M().dos.random();
}

// Declared [[noreturn]], so Machine::exit must not come back.
void exit(int status) {
    M().exit(status);
}

} // namespace pc
