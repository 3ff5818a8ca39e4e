// The three help pages and the frame picture they are revealed over, 40 x 40 tiles at a
// time. All four share "helphelp.rgb".
#include "page_parts.h"

#include <algorithm>

namespace art {

namespace {

// Each page is a function that paints one picture into the pixel buffer it is given, and the
// registrations at the end tie these functions to picture names. The three text pages begin with
// PAGE_HEAD, which lays down the backdrop, title, page count and panel, and then put their rows on
// top of that panel, so the head has to come first. Row positions are fixed numbers chosen to end
// above the panel's lower edge at y 180. The frame picture stands apart and uses neither the head
// nor the panel.
constexpr int Pages = 3;

void HELP_FRAME(const Sources& Data, uint8_t* Pixels) {
    Canvas C{Pixels};
    BACKDROP(C, 0.05, 0.35, 71, 0);
    for (int TY = 0; TY < 5; ++TY)
        for (int TX = 0; TX < 8; ++TX) {
            int X = TX * 40, Y = TY * 40;
            BEVEL(C, X + 1, Y + 1, 38, 38, Panel, RampCount);
            VGRADIENT(C, X + 4, Y + 4, 32, 32, Sky, SkyCount, 0.12, 0.3);
            DISC(C, X + 20, Y + 20, 6, AccentB + 3);
            DISC(C, X + 20, Y + 20, 3, AccentB + 8);
        }
    // The title plate goes over tiles already drawn. It covers columns 2 to 5 of the middle row, x
    // 80 to 239 and y 80 to 119, with the same one-pixel margin as a single tile.
    BEVEL(C, 81, 81, 158, 38, Panel, RampCount);
    VGRADIENT(C, 84, 84, 152, 32, Sky, SkyCount, 0.05, 0.2);
    // in capitals, which have no descenders to hang out of the plate
    BIG_TITLE(C, Data, 87, "HELP", 3);
}

// Page counts from 0: it varies the backdrop (73, 74, 75) and is printed one higher.
void PAGE_HEAD(Canvas C, const Sources& Data, const std::string& Title, int Page) {
    BACKDROP(C, 0.0, 0.45, 73 + Page, 40);
    BIG_TITLE(C, Data, 8, Title, 2, 130);
    std::string Count = "Page " + std::to_string(Page + 1) + " of " + std::to_string(Pages);
    // Subtracting the measured width keeps the count's right end at x 314, the panel's right edge
    // (6 + 308), whatever the digits.
    SHADOWED(C, Data, 314 - TEXT_WIDTH(Data, Count), 12, Count,
             RAMP_ROWS(AccentB, RampCount, 1.0, 0.6), Outline);
    PANEL(C, 6, 34, 308, 146);
    CAPTION(C, Data, 186, "Up and Down turn the page   Esc leaves");
}

TextRows BODY() {
    return RAMP_ROWS(Panel, RampCount, 1.0, 0.65);
}

void HOW_TO_PLAY(const Sources& Data, uint8_t* Pixels) {
    Canvas C{Pixels};
    PAGE_HEAD(C, Data, "How to play", 0);
    struct Item {
        const char* Sprite;
        int Frame;
        const char* Line;
    };
    // The frame numbers pick a telling pose from each animation: frame 3 of the player, for
    // instance, has the mouth at its widest.
    const Item Items[6] = {
        {"man_r.ani", 3, "You roll where the arrow keys send you"},
        {"disk.ani", 0, "Disks give points as you roll over them"},
        {"key.ani", 3, "The key opens the exit of the sector"},
        {"out.ani", 2, "The exit takes you on to the next sector"},
        {"clock.ani", 4, "The clock bonus sets the time back to 50"},
        {"bad_l.ani", 0, "A monster that touches you costs a life"},
    };
    for (int I = 0; I < 6; ++I) {
        // Six rows of 22 pixels start at y 42, so the last begins at 152 and its slot ends at 174,
        // inside the panel.
        int Y = 42 + I * 22;
        BADGE(C, FRAME_OF(Data, Items[I].Sprite, Items[I].Frame), 17, Y + 2);
        SHADOWED(C, Data, 42, Y + 5, Items[I].Line, BODY(), Outline);
    }
}

constexpr int CapHeight = 17;

// A key cap Width wide with its name in the middle, as on the keyboard.
void KEY_CAP(Canvas C, const Sources& Data, int X, int Y, int Width, const std::string& Name) {
    BEVEL(C, X, Y, Width, CapHeight, AccentC, RampCount);
    // The measured width includes the blank pixel after the last glyph, which is taken off before
    // centring. A name measuring 21 in a cap of 31 starts (31 - 20) / 2 = 5 pixels in.
    int TextX = X + (Width - (TEXT_WIDTH(Data, Name) - 1)) / 2;
    TEXT(C, Data, TextX, Y + 4, Name, RAMP_ROWS(Panel, RampCount, 0.15, 0.0));
}

enum Arrow { PointLeft, PointRight, PointUp, PointDown };

// A square key cap with an arrow on it, a triangle of five rows in the middle of its face.
void ARROW_CAP(Canvas C, int X, int Y, Arrow Dir) {
    BEVEL(C, X, Y, CapHeight, CapHeight, AccentC, RampCount);
    const int Mid = CapHeight / 2;
    for (int R = 0; R < 5; ++R)
        for (int I = -R; I <= R; ++I) {
            // Row R of the triangle is 2R + 1 pixels wide. With Mid at 8, Along runs from 6 at the
            // tip to 10 at the base; right and down mirror it by counting from the far edge, 16 -
            // Along.
            int Along = Mid - 2 + R, Across = Mid + I;
            if (Dir == PointLeft) PUT(C, X + Along, Y + Across, Panel);
            if (Dir == PointRight) PUT(C, X + CapHeight - 1 - Along, Y + Across, Panel);
            if (Dir == PointUp) PUT(C, X + Across, Y + Along, Panel);
            if (Dir == PointDown) PUT(C, X + Across, Y + CapHeight - 1 - Along, Panel);
        }
}

void THE_KEYS(const Sources& Data, uint8_t* Pixels) {
    Canvas C{Pixels};
    PAGE_HEAD(C, Data, "The keys", 1);
    TextRows Body = BODY();
    const int Pitch = CapHeight + 2;
    const Arrow Order[4] = {PointLeft, PointUp, PointDown, PointRight};
    for (int I = 0; I < 4; ++I) ARROW_CAP(C, 18 + Pitch * I, 40, Order[I]);
    SHADOWED(C, Data, 18 + Pitch * 4 + 6, 44, "steer you through the maze", Body, Outline);
    struct Row {
        const char* Key;
        const char* Line;
    };
    const Row Rows[5] = {
        {"Pause", "stops the game and starts it again"}, {"M", "turns the music off and on"},
        {"Esc", "ends the game with your score"},        {"Space", "chooses in the menus"},
        {"Enter", "puts your name in the hall of fame"},
    };
    int CapWidth = 0;
    // All the named caps take the width of the longest name plus 10, so that the explanations line
    // up in one column.
    for (const Row& R : Rows) CapWidth = std::max(CapWidth, TEXT_WIDTH(Data, R.Key) + 10);
    const int TextX = 18 + CapWidth + 12;
    for (int I = 0; I < 5; ++I) {
        int Y = 62 + I * Pitch;
        KEY_CAP(C, Data, 18, Y, CapWidth, Rows[I].Key);
        SHADOWED(C, Data, TextX, Y + 4, Rows[I].Line, Body, Outline);
    }
    // This row follows the five named keys at y 157 and ends at 174. Its text shares their column,
    // which must stay clear of the second arrow cap, ending at x 54.
    int Y = 62 + 5 * Pitch;
    ARROW_CAP(C, 18, Y, PointLeft);
    ARROW_CAP(C, 18 + Pitch, Y, PointRight);
    SHADOWED(C, Data, TextX, Y + 4, "set the delay on the speed page", Body, Outline);
}

void HINTS(const Sources& Data, uint8_t* Pixels) {
    Canvas C{Pixels};
    PAGE_HEAD(C, Data, "Hints", 2);
    TextRows Body = BODY();
    TextRows Lead = RAMP_ROWS(AccentA, RampCount, 1.0, 0.6);
    struct Hint {
        const char* First;
        const char* Second;
    };
    // Only letters, digits, spaces, underscores, full stops, commas and colons can be used in
    // these lines; an apostrophe or a hyphen would throw DataError while the page is drawn.
    const Hint Hints[5] = {
        {"The clock counts down from 50", "and when it runs out you lose a life"},
        {"Press the way you want before a corner", "and you turn as soon as it opens"},
        {"Clever monsters take side passages", "but every disk then counts twice"},
        {"Plan the way to the key and the clock", "before you head for the exit"},
        {"Your spare lives wait at the bottom", "right and the fourth loss ends the game"},
    };
    for (int I = 0; I < 5; ++I) {
        // Five hints at a pitch of 27 put the last second line at y 161, and its eleven font rows
        // end at 171.
        int Y = 40 + I * 27;
        BALL(C, 20, Y + 5, 3.5, AccentA, RampCount);
        SHADOWED(C, Data, 30, Y + 1, Hints[I].First, Lead, Outline);
        SHADOWED(C, Data, 30, Y + 13, Hints[I].Second, Body, Outline);
    }
}

const RegisterComposition Frame("helphelp.pic", HELP_FRAME);
// The order here must agree with the page number that each function hands to PAGE_HEAD, and a
// further page also needs Pages raised.
const RegisterComposition Help0("help00.pic", HOW_TO_PLAY);
const RegisterComposition Help1("help01.pic", THE_KEYS);
const RegisterComposition Help2("help02.pic", HINTS);

} // namespace

} // namespace art
