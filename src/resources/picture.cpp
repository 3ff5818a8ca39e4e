// Palettes, pictures and text colour patterns: each read whole from the archive in one read.
#include "resources/picture.h"

#include <cstring>

#include "base/archive.h"
#include "base/guard.h"
#include "machine/vga.h"

namespace {

// A short read leaves the rest of the target as it was.
void READ_RESOURCE(const char* Name, uint8_t* Target, uint16_t Bytes) {
    pc::Stream* Stream = OPEN_RESOURCE(Name, "rb");
    pc::fread(Target, 1, Bytes, Stream);
    CLOSE_FILE(Stream);
}

} // namespace

void LOAD_RGB(uint8_t* Palette, const char* Name) {
    READ_RESOURCE(Name, Palette, PaletteBytes);
}

void LOAD_PIC(const char* Name, uint8_t* Buffer) {
    READ_RESOURCE(Name, Buffer, PictureBytes);
}

void SHOW_PIC(const char* Name) {
    uint8_t* Picture = nullptr;
    ALLOC_BLOCK(Picture, PictureBytes, 1);
    LOAD_PIC(Name, Picture);
    SHOW_ON_SCREEN(Picture);
    FREE_BLOCK(Picture);
}

void SHOW_ON_SCREEN(const uint8_t* Picture) {
    std::memcpy(pc::video_memory(), Picture, PictureBytes);
    pc::video_written(PictureBytes);
}

void LOAD_PATTERN(uint8_t* Pattern, const char* Name) {
    READ_RESOURCE(Name, Pattern, PatternBytes);
}

// A longer base name is cut to fit the name buffers; the cut name matches no resource.
void LOAD_PICTURE(const char* BaseName, uint8_t* Palette) {
    char PaletteName[ResourceNameBytes];
    char PictureName[ResourceNameBytes];
    pc::sprintf(PaletteName, sizeof PaletteName, "%s.rgb", BaseName);
    pc::sprintf(PictureName, sizeof PictureName, "%s.pic", BaseName);
    LOAD_RGB(Palette, PaletteName);
    BLACK_OUT_PALETTE();
    SHOW_PIC(PictureName);
}
