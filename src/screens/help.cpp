// The help pages: three pictures leafed through with Up and Down, each revealed over the
// frame picture in 8 x 5 growing tiles, left with Esc.
#include "screens/help.h"

#include "base/archive.h"
#include "base/guard.h"
#include "graphics/blitter.h"
#include "machine/fade.h"
#include "machine/keyboard.h"
#include "machine/timing.h"
#include "resources/picture.h"

namespace {

constexpr int16_t HelpPageCount = 3;
constexpr int16_t NoPageShown = 1234;
constexpr int16_t TileSize = 40;
constexpr uint16_t RevealStepMilliseconds = 10;

// Waits for the arrow to come up again, so that one press is one page.
void WAIT_RELEASE(Key Arrow) {
    while (KEY_FLAG(Arrow)) {
    }
}

// Each tile of the help picture in the WorkBuffer grows from its top-left corner over the
// frame picture on the screen.
void REVEAL_PAGE() {
    for (int16_t Size = 1; Size <= TileSize; Size++) {
        for (int16_t Y = 0; Y < PlaneHeight; Y += TileSize) {
            for (int16_t X = 0; X < PlaneWidth; X += TileSize) PRESENT_RECT(X, Y, Size, Size);
        }
        WAIT_MS(RevealStepMilliseconds);
    }
}

} // namespace

void HELP_PAGES(uint8_t* Palette) {
    uint8_t* Block = nullptr;
    ALLOC_BLOCK(Block, 1, PictureBytes);
    LOAD_RGB(Palette, "helphelp.rgb");
    int16_t PageShown = NoPageShown;
    int16_t Page = 0;
    SharedState.KeyTable[KeyEsc] = 0;
    do {
        if (KEY_FLAG(KeyUp)) {
            WAIT_RELEASE(KeyUp);
            Page++;
        }
        if (KEY_FLAG(KeyDown)) {
            WAIT_RELEASE(KeyDown);
            Page--;
        }
        if (Page < 0) Page = HelpPageCount - 1;
        if (Page > HelpPageCount - 1) Page = 0;
        if (Page != PageShown) {
            if (PageShown != NoPageShown) SHOW_PALETTE(Palette, 1, 0);
            char Name[ResourceNameBytes];
            pc::sprintf(Name, ResourceNameBytes, "help%02d%s", Page, ".pic");
            LOAD_PIC(Name, Block);
            SHOW_ON_SCREEN(Block);
            CAPTURE_SCREEN();
            LOAD_PIC("helphelp.pic", Block);
            SHOW_ON_SCREEN(Block);
            SHOW_PALETTE(Palette, 0, 0);
            REVEAL_PAGE();
            PageShown = Page;
        }
    } while (!KEY_FLAG(KeyEsc));
    SHOW_PALETTE(Palette, 1, 0);
    FREE_BLOCK(Block);
}
