// The picture of the display: mode 13h through the DAC, or the text cells through the
// console font with the sixteen text colours, blinking and the cursor.
#include "host/render/display.h"
#include "host/render/mode13.h"

#include "host/render/font.h"
#include "pc/clocks.h"

namespace render {

namespace {

constexpr uint32_t TextColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The VGA counts blink phases in frames of its 70 Hz refresh: the cursor changes every 8
// frames, blinking characters every 16.
constexpr uint64_t RefreshHertz = 70;
constexpr uint64_t CursorFrames = 8;
constexpr uint64_t BlinkFrames = 16;

// Turns the clock into whole refreshes, then into runs of `frames` of them; even runs are on. With
// 8, refreshes 0 to 7 show the cursor and 8 to 15 hide it, so a full cycle takes 16. The same
// clock gives the same picture.
bool phase_on(uint64_t clock, uint64_t frames) {
    uint64_t frame = clock * RefreshHertz / pc::ClocksPerSecond;
    return (frame / frames) % 2 == 0;
}

Image graphics(const pc::Display& display) {
    Image image{320, 200, std::vector<uint32_t>(320 * 200, 0)};
    // Without a plane or a DAC the picture stays black but keeps its full size.
    if (!display.plane || !display.dac) return image;
    uint32_t colours[256];
    dac_colours(display.dac, colours);
    refresh_boxes(display.plane, colours, {{0, 0, 320, 200}}, image, nullptr);
    return image;
}

// The row count alone picks the cell: 25 rows or fewer get 9x16, more get 8x8. Without cells the
// result is black at the size the text would have had.
Image text(const pc::Display& display) {
    int cell_width = display.rows > 25 ? 8 : 9;
    int cell_height = display.rows > 25 ? 8 : 16;
    Image image{display.columns * cell_width, display.rows * cell_height, {}};
    image.pixels.assign(size_t(image.width) * image.height, 0);
    if (!display.cells) return image;
    bool blink_visible = phase_on(display.clock, BlinkFrames);
    bool cursor_shown = display.cursor_visible && phase_on(display.clock, CursorFrames);
    for (int row = 0; row < display.rows; row++) {
        for (int column = 0; column < display.columns; column++) {
            // Rows lie MaxColumns cells apart in memory, however many columns are shown.
            uint16_t cell = display.cells[row * pc::Vga::MaxColumns + column];
            uint8_t character = uint8_t(cell);
            uint8_t attribute = uint8_t(cell >> 8);
            uint32_t foreground = TextColours[attribute & 0x0F];
            // With blinking on, attribute bit 7 is the blink flag and leaves three bits for the
            // background: 9Fh blinks on colour 1. With it off, the same byte is steady on colour
            // 9.
            uint32_t background =
                TextColours[display.blink ? (attribute >> 4) & 7 : attribute >> 4];
            bool hidden = display.blink && (attribute & 0x80) && !blink_visible;
            bool cursor =
                cursor_shown && row == display.cursor_row && column == display.cursor_column;
            for (int y = 0; y < cell_height; y++) {
                int screen_y = row * cell_height + y;
                uint32_t* line =
                    &image.pixels[size_t(screen_y) * image.width + column * cell_width];
                // The cursor fills the cell's last two lines, 14 and 15 of 16, even while a
                // blinking character is hidden.
                bool cursor_line = cursor && y >= cell_height - 2;
                for (int x = 0; x < cell_width; x++) {
                    bool lit =
                        cursor_line || (!hidden && glyph_pixel(character, x, y, cell_height,
                                                               column * cell_width + x, screen_y));
                    line[x] = lit ? foreground : background;
                }
            }
        }
    }
    return image;
}

} // namespace

Image render_display(const pc::Display& display) {
    return display.mode == pc::ModeGraphics320x200 ? graphics(display) : text(display);
}

} // namespace render
