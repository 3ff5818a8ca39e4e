// PNG files of the rendered display: 8-bit RGB, made by one encoder that every host
// shares (the header-only writer of the stb collection), so the same picture always
// gives the same bytes, in the window's screenshots, the runner's captures and the page.
#include "host/render/png.h"

#include <cerrno>
#include <cstdio>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "host/render/files.h"

namespace render {

namespace {

// The PNG file's bytes; none when the image is not whole.
std::string png_file(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height))
        return {};
    std::vector<uint8_t> png = encode_png(image);
    return std::string(png.begin(), png.end());
}

} // namespace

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
    std::string png = png_file(image);
    return !png.empty() && write_file(path, png, Making::Replace);
}

std::string write_numbered_png(const std::string& prefix, const Image& image, int& error) {
    std::string png = png_file(image);
    error = EINVAL;
    if (png.empty()) return {};
    for (int number = 0; number < 1000; number++) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%03d.png", number);
        std::string name = prefix + suffix;
        if (write_file(name, png, Making::New)) return name;
        error = errno;
        if (error != EEXIST) return {};
    }
    return {};
}

} // namespace render
