// The fatal report and the guarded helpers for memory and files.
#include "base/guard.h"

#include <cstdarg>

// The one call from the base upwards: the screen is the shell's, drawn with the machine's
// console, keyboard and VGA, which all use the helpers below.
#include "shell/error_screen.h"

namespace {

// Holds the longest message whole: the seek failure with the longest archive name comes
// to 103 characters.
constexpr int MessageBytes = 128;
constexpr uint32_t LargestBlock = 65535;

constexpr char FormatFailure[] = "Chyba pri pouzit\xA1 funkcie %s";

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

void* TAKE_BLOCK(uint16_t Count, uint16_t Size) {
    return TAKE_TABLE(Count, Size, Size);
}

void* TAKE_TABLE(uint16_t Count, uint16_t PcSize, uint32_t HostSize) {
    uint32_t Request = uint32_t(Count) * uint32_t(PcSize);
    void* Block = nullptr;
    if (Request > 0 && Request <= LargestBlock) Block = pc::calloc(Count, HostSize);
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
