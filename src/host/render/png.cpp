// PNG files of the rendered display: 8-bit RGB, made by one encoder that every host
// shares (the header-only writer of the stb collection), so the same picture always
// gives the same bytes, in the window's screenshots, the runner's captures and the page.
#include <cstdio>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "host/render/render.h"

namespace render {

std::vector<uint8_t> encode_png(const Image& image) {
    std::vector<uint8_t> rgb(image.pixels.size() * 3);
    for (size_t i = 0; i < image.pixels.size(); i++) {
        rgb[3 * i] = uint8_t(image.pixels[i] >> 16);
        rgb[3 * i + 1] = uint8_t(image.pixels[i] >> 8);
        rgb[3 * i + 2] = uint8_t(image.pixels[i]);
    }
    int length = 0;
    unsigned char* bytes =
        stbi_write_png_to_mem(rgb.data(), image.width * 3, image.width, image.height, 3, &length);
    std::vector<uint8_t> png;
    if (bytes) png.assign(bytes, bytes + length);
    STBIW_FREE(bytes);
    return png;
}

bool write_png(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height))
        return false;
    std::vector<uint8_t> png = encode_png(image);
    if (png.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    if (std::fclose(file) != 0) written = false;
    return written;
}

} // namespace render
