// PNG files of the data tools, through libpng.
#include "png_file.h"

#include <png.h>

#include <cstdio>

bool WRITE_PNG(const std::string& Path, int Width, int Height, int Channels,
               const uint8_t* Pixels) {
    FILE* File = std::fopen(Path.c_str(), "wb");
    if (File == nullptr) return false;
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop Info = png_create_info_struct(Png);
    // setjmp returns 0 the first time. An error in the libpng calls below jumps back here with a
    // non-zero value, so this branch is their single clean-up path.
    if (setjmp(png_jmpbuf(Png))) {
        png_destroy_write_struct(&Png, &Info);
        std::fclose(File);
        return false;
    }
    png_init_io(Png, File);
    png_set_IHDR(Png, Info, Width, Height, 8,
                 Channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(Png, Info);
    // Rows are packed without padding: at 320 pixels of 3 bytes, row 2 starts at byte 1920.
    // Channels must match the buffer as well as the colour type.
    for (int Row = 0; Row < Height; Row++)
        png_write_row(Png, const_cast<png_bytep>(&Pixels[size_t(Row) * Width * Channels]));
    png_write_end(Png, nullptr);
    png_destroy_write_struct(&Png, &Info);
    // fclose writes out what is still buffered, so a full disk may show only now; its result
    // decides success.
    return std::fclose(File) == 0;
}
