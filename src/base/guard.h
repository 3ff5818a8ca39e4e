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
// Releases the block the variable holds; a null address is ignored.
void FREE_BLOCK(void* Block);
// Closes a stream, or the program ends with "Chyba pri zatvorení súboru !".
void CLOSE_FILE(pc::Stream* Stream);
