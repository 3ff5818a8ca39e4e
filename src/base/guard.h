// The one way the program deals with a failure it cannot recover from, and the guarded
// helpers through which it obtains memory, releases it and closes files.
#pragma once

#include <cstdint>

#include "pc/pc.h"

// Formats the message and shows the error screen (shell/error_screen.h); returns after one
// key. Every caller ends the program with status 0 right after it returns.
void FATAL_ERROR(const char* Format, ...);

// A zero-filled block of Count x Size bytes (1 to 65,535), or the program ends with
// "Nedostatok volnej pamäte !".
void* TAKE_BLOCK(uint16_t Count, uint16_t Size);
template <class T> void ALLOC_BLOCK(T*& Destination, uint16_t Count, uint16_t Size) {
    Destination = static_cast<T*>(TAKE_BLOCK(Count, Size));
}
// A zero-filled table of Count records of type T, which the PC holds in PcSize bytes each:
// the 1 to 65,535 bytes are counted in the PC's records, whatever size T has here.
void* TAKE_TABLE(uint16_t Count, uint16_t PcSize, uint32_t HostSize);
template <class T> void ALLOC_TABLE(T*& Destination, uint16_t Count, uint16_t PcSize) {
    Destination = static_cast<T*>(TAKE_TABLE(Count, PcSize, sizeof(T)));
}
// Releases the block the variable holds; a null address is ignored.
void FREE_BLOCK(void* Block);
// Closes a stream, or the program ends with "Chyba pri zatvorení súboru !".
void CLOSE_FILE(pc::Stream* Stream);
