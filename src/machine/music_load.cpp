// The melody "sound.bin": signed 16-bit little-endian note words, no header.
#include "machine/music_load.h"

#include "base/archive.h"
#include "base/guard.h"
#include "machine/keyboard.h"
#include "machine/music.h"

void LOAD_MUSIC() {
    pc::Stream* File = OPEN_RESOURCE("sound.bin", "rb");
    ALLOC_BLOCK(SharedState.NoteBuffer, NoteBufferLength, 2);
    NoteCount = 0;
    while (!pc::feof(File) && NoteCount < NoteBufferLength) {
        SharedState.NoteBuffer[NoteCount] = int16_t(pc::getw(File));
        NoteCount++;
    }
    // The read that met the end stored FFFFh behind the last note. A longer file stops
    // at the buffer: its last element becomes that FFFFh.
    if (NoteCount == NoteBufferLength) SharedState.NoteBuffer[NoteBufferLength - 1] = -1;
    NoteCount--;
    CLOSE_FILE(File);
}
