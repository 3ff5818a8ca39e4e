// "/prg": every frame of every animation on the 80 x 50 text screen, a block per pixel.
#include "resources/animation_review.h"

#include "machine/console.h"
#include "machine/vga.h"

namespace {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 50;
inline constexpr char FullBlock = '\xDB';

} // namespace

// The cell colour is the pixel value's low four bits; bit 7 only brightens the background
// under the block. Pixels beyond the 80 x 49 cells below the header are not shown, nor is
// the screen's last cell, whose character would scroll the screen: a large frame never
// wraps or scrolls.
void INSPECT_ANIMATIONS(const AniObject* Set) {
    CONSOLE_TEXT_MODE(64);
    CONSOLE_ATTRIBUTE(7);
    CONSOLE_CLEAR();
    DISABLE_BLINK();
    for (int I = 0; I < AniSetSize; I++) {
        for (int J = 0; J < Set[I].Count; J++) {
            const AniFrame& Frame = Set[I].Frames[J];
            CONSOLE_GOTO(1, 1);
            CONSOLE_ATTRIBUTE(15);
            CONSOLE_PRINT("Object: %02d of %02d | Frame: %03d of %03d | Resolution: %03d x %03d", I,
                          int(AniSetSize), J, int(Set[I].Count), int(Frame.Width),
                          int(Frame.Height));
            for (int Y = 0; Y < Frame.Height && Y + 2 <= ScreenRows; Y++)
                for (int X = 0; X < Frame.Width && X + 1 <= ScreenColumns; X++) {
                    if (X + 1 == ScreenColumns && Y + 2 == ScreenRows) continue;
                    CONSOLE_GOTO(X + 1, Y + 2);
                    CONSOLE_FOREGROUND(Frame.Pixels[Y * Frame.Width + X]);
                    CONSOLE_PRINT("%c", FullBlock);
                }
            CONSOLE_CLEAR();
        }
    }
}
