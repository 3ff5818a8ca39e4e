// fontgen: turns two gzipped PSF1 console fonts (8x16 and 8x8) into the renderer's glyph
// tables, one glyph for every byte of the DOS code page, found through the fonts' Unicode
// maps. A shape one font lacks is taken from the other, scaled to its height; the box-
// drawing bytes are drawn from their lines; a byte neither font can show becomes a hollow
// box, and more than a few such bytes fail the build.
//
//   fontgen OUTPUT.cpp FONT8x16.psf.gz FONT8x8.psf.gz
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/machine.h"

namespace {

// Block elements that the renderer draws geometrically: the shades and the half blocks.
bool drawn_by_renderer(int byte) {
    return (byte >= 0xB0 && byte <= 0xB2) || (byte >= 0xDB && byte <= 0xDF);
}

constexpr int MostMissing = 4;

struct Font {
    int height = 0;
    std::vector<uint8_t> glyphs;   // height bytes per glyph, bit 7 the leftmost pixel
    std::map<uint32_t, int> index; // Unicode code point -> glyph
};

bool read_gzip(const char* path, std::vector<uint8_t>& bytes) {
    gzFile file = gzopen(path, "rb");
    if (!file) return false;
    uint8_t buffer[4096];
    int got;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    bool ok = got == 0;
    gzclose(file);
    return ok;
}

// PSF1: 36h 04h, a mode byte (bit 0: 512 glyphs, bits 1-2: a Unicode table follows), the
// glyph height; the glyphs; then per glyph little-endian UCS-2 code points up to FFFFh,
// with FFFEh opening combining sequences, which a single byte never needs.
bool parse_psf1(const std::vector<uint8_t>& bytes, Font& font, std::string& error) {
    if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04) {
        error = "not a PSF1 font";
        return false;
    }
    int mode = bytes[2];
    font.height = bytes[3];
    size_t count = (mode & 1) ? 512 : 256;
    size_t glyph_bytes = count * size_t(font.height);
    if ((mode & 6) == 0) {
        error = "font has no Unicode table";
        return false;
    }
    if (font.height == 0 || bytes.size() < 4 + glyph_bytes) {
        error = "font is cut short";
        return false;
    }
    font.glyphs.assign(bytes.begin() + 4, bytes.begin() + 4 + long(glyph_bytes));
    size_t at = 4 + glyph_bytes;
    for (size_t glyph = 0; glyph < count; glyph++) {
        bool in_sequence = false;
        for (;;) {
            if (at + 2 > bytes.size()) {
                error = "Unicode table is cut short";
                return false;
            }
            uint32_t code = bytes[at] | bytes[at + 1] << 8;
            at += 2;
            if (code == 0xFFFF) break;
            if (code == 0xFFFE)
                in_sequence = true;
            else if (!in_sequence)
                font.index.emplace(code, int(glyph));
        }
    }
    return true;
}

bool load_font(const char* path, int height, Font& font) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!read_gzip(path, bytes))
        error = "cannot be read";
    else if (parse_psf1(bytes, font, error) && font.height != height)
        error = "glyphs are " + std::to_string(font.height) + " lines high, not " +
                std::to_string(height);
    if (error.empty()) return true;
    std::fprintf(stderr, "fontgen: %s: %s\n", path, error.c_str());
    return false;
}

// The first code point of a UTF-8 text; 0 for an empty one.
uint32_t first_code_point(const char* text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text);
    if (s[0] < 0x80) return s[0];
    int extra = s[0] >= 0xF0 ? 3 : s[0] >= 0xE0 ? 2 : 1;
    uint32_t code = s[0] & (0x3F >> extra);
    for (int i = 1; i <= extra && (s[i] & 0xC0) == 0x80; i++) code = code << 6 | (s[i] & 0x3F);
    return code;
}

// Shapes that a font may carry under a neighbouring code point: the pointers of 10h and
// 11h are often only there as the plain black triangles.
uint32_t near_equivalent(uint32_t code) {
    switch (code) {
    case 0x25BA: return 0x25B6;
    case 0x25C4: return 0x25C0;
    default: return code;
    }
}

bool find_glyph(const Font& font, uint32_t code, int& glyph) {
    auto found = font.index.find(code);
    if (found == font.index.end()) found = font.index.find(near_equivalent(code));
    if (found == font.index.end()) return false;
    glyph = found->second;
    return true;
}

// A glyph of the other font, stretched or squeezed to this one's height: 8 lines become
// 16 by doubling each, 16 become 8 by merging pairs so that thin strokes survive.
void copy_scaled(const Font& from, int glyph, int height, uint8_t* out) {
    const uint8_t* rows = &from.glyphs[size_t(glyph) * from.height];
    for (int row = 0; row < height; row++) {
        if (from.height == height)
            out[row] = rows[row];
        else if (from.height * 2 == height)
            out[row] = rows[row / 2];
        else
            out[row] = uint8_t(rows[row * 2] | rows[row * 2 + 1]);
    }
}

// The box-drawing bytes B3h-DAh by their arms (left, right, up, down): 0 none, 1 single,
// 2 double. The fonts draw the double lines as single ones, so these are drawn here.
constexpr const char* BoxArms[0xDA - 0xB3 + 1] = {
    "0011", "1011", "2011", "1022", "1002", "2001", "2022", "0022", "2002", "2020",
    "1020", "2010", "1001", "0110", "1110", "1101", "0111", "1100", "1111", "0211",
    "0122", "0220", "0202", "2220", "2202", "0222", "2200", "2222", "2210", "1120",
    "2201", "1102", "0120", "0210", "0201", "0102", "1122", "2211", "1010", "0101",
};

// A single line is the font's own: row 7 (of 16) or 4 (of 8), columns 3-4. A double line
// runs one pixel either side of it: rows 6 and 8, columns 2 and 5. Each arm is drawn as a
// band reaching into the middle of the cell; double bands are hollowed along their centre
// line, so that corners and crossings of double lines join inside and outside, and the
// single bands are laid over them.
void draw_box(int byte, int height, uint8_t* out) {
    const char* arms = BoxArms[byte - 0xB3];
    int left = arms[0] - '0', right = arms[1] - '0', up = arms[2] - '0', down = arms[3] - '0';
    int row = height == 16 ? 7 : 4;
    int vertical = std::max(up, down), horizontal = std::max(left, right);
    int x0 = vertical == 2 ? 2 : 3, x1 = vertical == 2 ? 5 : 4;
    int y0 = horizontal == 2 ? row - 1 : row, y1 = horizontal == 2 ? row + 1 : row;
    // A single arm that meets a double line running on both sides stops at its near line.
    bool stop_left = left == 1 && vertical == 2 && up && down && !right;
    bool stop_right = right == 1 && vertical == 2 && up && down && !left;
    bool stop_up = up == 1 && horizontal == 2 && left && right && !down;
    bool stop_down = down == 1 && horizontal == 2 && left && right && !up;
    bool doubles[16][8] = {}, hollow[16][8] = {}, singles[16][8] = {};
    auto fill = [](bool(&plane)[16][8], int ya, int yb, int xa, int xb) {
        for (int y = ya; y <= yb; y++)
            for (int x = xa; x <= xb; x++) plane[y][x] = true;
    };
    auto band = [&](int kind, int ya, int yb, int xa, int xb) {
        if (kind) fill(kind == 2 ? doubles : singles, ya, yb, xa, xb);
    };
    band(left, left == 2 ? row - 1 : row, left == 2 ? row + 1 : row, 0, stop_left ? x0 : x1);
    band(right, right == 2 ? row - 1 : row, right == 2 ? row + 1 : row, stop_right ? x1 : x0, 7);
    band(up, 0, stop_up ? y0 : y1, up == 2 ? 2 : 3, up == 2 ? 5 : 4);
    band(down, stop_down ? y1 : y0, height - 1, down == 2 ? 2 : 3, down == 2 ? 5 : 4);
    if (left == 2) fill(hollow, row, row, 0, 4);
    if (right == 2) fill(hollow, row, row, 3, 7);
    if (up == 2) fill(hollow, 0, row, 3, 4);
    if (down == 2) fill(hollow, row, height - 1, 3, 4);
    for (int y = 0; y < height; y++) {
        out[y] = 0;
        for (int x = 0; x < 8; x++)
            if ((doubles[y][x] && !hollow[y][x]) || singles[y][x]) out[y] |= uint8_t(0x80 >> x);
    }
}

// One glyph of the given height for a byte, from this font or else from the other; false
// for a byte that neither has (drawn as a hollow box).
bool pick_glyph(const Font& font, const Font& other, int byte, uint8_t* out) {
    int height = font.height;
    if (byte >= 0xB3 && byte <= 0xDA) {
        draw_box(byte, height, out);
        return true;
    }
    uint32_t code = first_code_point(pc::cp437_utf8(uint8_t(byte)));
    int glyph;
    if (find_glyph(font, code, glyph)) {
        copy_scaled(font, glyph, height, out);
        return true;
    }
    if (find_glyph(other, code, glyph)) {
        copy_scaled(other, glyph, height, out);
        return true;
    }
    for (int row = 0; row < height; row++) out[row] = 0;
    if (drawn_by_renderer(byte)) return true;
    for (int row = 1; row < height - 1; row++)
        out[row] = row == 1 || row == height - 2 ? 0x7E : 0x42;
    return false;
}

void write_table(std::FILE* out, const char* name, const Font& font, const Font& other,
                 int& missing) {
    std::fprintf(out, "extern const uint8_t %s[256][%d] = {\n", name, font.height);
    for (int byte = 0; byte < 256; byte++) {
        uint8_t glyph[32];
        if (!pick_glyph(font, other, byte, glyph)) {
            std::fprintf(stderr, "fontgen: no glyph for byte %02Xh in the %d-line font\n", byte,
                         font.height);
            missing++;
        }
        std::fprintf(out, "    {");
        for (int row = 0; row < font.height; row++)
            std::fprintf(out, "%s0x%02X", row ? ", " : "", glyph[row]);
        std::fprintf(out, "}, // %02Xh\n", byte);
    }
    std::fprintf(out, "};\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fontgen OUTPUT.cpp FONT8x16.psf.gz FONT8x8.psf.gz\n");
        return 2;
    }
    Font tall, short_font;
    if (!load_font(argv[2], 16, tall) || !load_font(argv[3], 8, short_font)) return 1;
    std::string temporary = std::string(argv[1]) + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", temporary.c_str());
        return 1;
    }
    std::fprintf(out, "// Generated by fontgen from %s and %s.\n", argv[2], argv[3]);
    std::fprintf(out, "#include <cstdint>\n\nnamespace render {\n\n");
    int missing = 0;
    write_table(out, "Glyphs8x16", tall, short_font, missing);
    std::fprintf(out, "\n");
    write_table(out, "Glyphs8x8", short_font, tall, missing);
    std::fprintf(out, "\n} // namespace render\n");
    bool written = std::fclose(out) == 0;
    if (!written || missing > MostMissing) {
        if (written)
            std::fprintf(stderr, "fontgen: %d glyphs missing, at most %d allowed\n", missing,
                         MostMissing);
        std::remove(temporary.c_str());
        return 1;
    }
    if (std::rename(temporary.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
