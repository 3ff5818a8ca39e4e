// Checks of the game's own data as the build made it: the rules its pictures, palettes and
// patterns keep so that every page and sector shows the figures and the texts alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/directory.h"

namespace {

constexpr uint32_t PictureSize = 64000;

// Read from disk on the first call and shared by every test after that. A file that cannot be
// opened gives an empty vector, which RESOURCE then answers with empty resources.
const std::vector<uint8_t>& ARCHIVE() {
    static const std::vector<uint8_t> Bytes = [] {
        std::ifstream In(std::string(ZUMBRAK_GAME_DIR) + "/zumbrak.bin", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(In), {});
    }();
    return Bytes;
}

// The bytes of one resource, found through the program's own archive directory.
std::vector<uint8_t> RESOURCE(const std::string& Name) {
    uint32_t Offset = 0;
    // The directory holds sizes but no offsets here: a resource starts where the sizes before it
    // add up to, so the order of the entries matters. A size of 0 stands for a full picture and
    // moves the offset on by 64000.
    for (const ArchiveEntry& E : ArchiveDirectory) {
        uint32_t Size = E.Size != 0 ? E.Size : PictureSize;
        if (Name == E.Name) {
            const auto& A = ARCHIVE();
            // An archive too short for the resource gives an empty result without a failure here;
            // the callers' checks on size or emptiness report it.
            if (A.size() < Offset + Size) return {};
            return {A.begin() + Offset, A.begin() + Offset + Size};
        }
        Offset += Size;
    }
    ADD_FAILURE() << "no resource " << Name;
    return {};
}

struct Frame {
    int Width, Height;
    std::vector<uint8_t> Pixels;
};

// Splits an animation into frames. It starts with a 16-bit little-endian count; each frame is then
// a width, a height and one byte per pixel. A frame of 16 by 13 takes 4 + 208 bytes, so the next
// header lies 212 bytes on. The loop also ends when no whole header is left, so fewer frames than
// counted can come back.
std::vector<Frame> FRAMES(const std::string& Name) {
    std::vector<uint8_t> B = RESOURCE(Name);
    std::vector<Frame> Frames;
    size_t P = 2;
    int Count = B.size() >= 2 ? B[0] | B[1] << 8 : 0;
    for (int I = 0; I < Count && P + 4 <= B.size(); ++I) {
        int W = B[P] | B[P + 1] << 8, H = B[P + 2] | B[P + 3] << 8;
        P += 4;
        Frames.push_back({W, H, {B.begin() + P, B.begin() + P + W * H}});
        P += W * H;
    }
    return Frames;
}

bool BLACK(const std::vector<uint8_t>& Palette, int Index) {
    // the DAC shows components below 4 as 0
    return Palette[3 * Index] < 4 && Palette[3 * Index + 1] < 4 && Palette[3 * Index + 2] < 4;
}

// Relative luminance of a palette colour as the DAC shows it, 6 bits a component.
double LUMINANCE(const std::vector<uint8_t>& Palette, int Index) {
    // The sRGB curve is undone before weighting, because luminance adds up linear light. A
    // component of 255 becomes 63 / 63 and counts in full, while 3 becomes 0, in line with BLACK.
    const double Weights[3] = {0.2126, 0.7152, 0.0722};
    double L = 0;
    for (int K = 0; K < 3; ++K) {
        double V = (Palette[3 * Index + K] >> 2) / 63.0;
        L += Weights[K] * (V <= 0.04045 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4));
    }
    return L;
}

const char* const Sectors[5] = {"sector00", "sector01", "sector02", "sector03", "sector04"};

TEST(GameData, ArchiveHasItsFullSize) {
    EXPECT_EQ(ARCHIVE().size(), 1079625u);
}

TEST(GameData, SectorsShareTheFigureAndTextColours) {
    std::vector<uint8_t> First = RESOURCE("sector00.rgb");
    ASSERT_EQ(First.size(), 768u);
    for (const char* S : Sectors) {
        std::vector<uint8_t> P = RESOURCE(std::string(S) + ".rgb");
        ASSERT_EQ(P.size(), 768u);
        // Colour 0 is left out, so sectors may differ in it; 1 to 47 must match in all three
        // components. The first sector is compared with itself and passes trivially.
        for (int I = 1; I < 48; ++I)
            for (int K = 0; K < 3; ++K)
                EXPECT_EQ(P[3 * I + K], First[3 * I + K]) << S << " colour " << I;
    }
}

TEST(GameData, EveryPatternColourShowsOnItsPage) {
    struct Use {
        std::string Pattern;
        std::string Palette;
    };
    std::vector<Use> Uses = {
        {"mainmenu.bck", "mainmenu.rgb"}, {"mainmenu.set", "mainmenu.rgb"},
        {"iqmenu.bck", "iqmenu.rgb"},     {"iqmenu.set", "iqmenu.rgb"},
        {"top10.bck", "top10.rgb"},       {"top10.set", "top10.rgb"},
        {"speed.atr", "speed.rgb"},
    };
    // The sector patterns are used with all five sector palettes, so each pair is checked: 7 uses
    // above and 10 here.
    for (const char* S : Sectors) {
        Uses.push_back({"sector.bck", std::string(S) + ".rgb"});
        Uses.push_back({"sector.set", std::string(S) + ".rgb"});
    }
    for (const Use& U : Uses) {
        std::vector<uint8_t> Pattern = RESOURCE(U.Pattern), Palette = RESOURCE(U.Palette);
        ASSERT_EQ(Pattern.size(), 88u);
        // A pattern is 11 rows of 8 colour indexes. Index 0 is refused whatever the palette holds
        // for it.
        for (int I = 0; I < 88; ++I)
            EXPECT_FALSE(Pattern[I] == 0 || BLACK(Palette, Pattern[I]))
                << U.Pattern << " byte " << I << " is invisible in " << U.Palette;
    }
}

TEST(GameData, MenuArrowMarksAreBlackAndDrawn) {
    for (const char* Menu : {"mainmenu", "iqmenu"}) {
        std::vector<uint8_t> Palette = RESOURCE(std::string(Menu) + ".rgb");
        std::vector<uint8_t> Picture = RESOURCE(std::string(Menu) + ".pic");
        // The marks look black but keep their own indexes, so they can be told from other black
        // pixels by value. Both halves matter: the palette must hide them, and the picture must
        // contain them.
        for (int Mark : {30, 31}) {
            EXPECT_TRUE(BLACK(Palette, Mark)) << Menu << " colour " << Mark;
            EXPECT_NE(std::count(Picture.begin(), Picture.end(), Mark), 0) << Menu << " " << Mark;
        }
    }
}

TEST(GameData, FiguresUseOnlyTheSharedColours) {
    for (const char* A :
         {"man_l.ani", "man_r.ani", "man_u.ani", "man_d.ani", "bad_l.ani", "bad_r.ani", "bad_u.ani",
          "bad_d.ani", "kill.ani", "disk.ani", "key.ani", "out.ani", "clock.ani"}) {
        std::vector<Frame> Frames = FRAMES(A);
        ASSERT_FALSE(Frames.empty()) << A;
        for (size_t I = 0; I < Frames.size(); ++I) {
            const auto& Px = Frames[I].Pixels;
            // The limit of 30 keeps figures inside the colours that all sectors share, and clear
            // of the menu marks 30 and 31.
            EXPECT_TRUE(std::all_of(Px.begin(), Px.end(), [](uint8_t C) { return C < 30; }))
                << A << " frame " << I;
            bool Empty = std::all_of(Px.begin(), Px.end(), [](uint8_t C) { return C == 0; });
            bool LastDeath = std::string(A) == "kill.ani" && I + 1 == Frames.size();
            // Equality checks both directions: the last frame of kill.ani must be blank, and no
            // other frame in the list may be.
            EXPECT_EQ(Empty, LastDeath) << A << " frame " << I;
        }
    }
}

// The typed name and its cursor, which lives in the pattern's two lowest rows, must read
// clearly on every pixel of the table's panel where a name can stand.
TEST(GameData, TypedNameAndCursorStandOutOnTheTable) {
    std::vector<uint8_t> Pattern = RESOURCE("top10.set"), Palette = RESOURCE("top10.rgb"),
                         Picture = RESOURCE("top10.pic");
    ASSERT_EQ(Pattern.size(), 88u);
    ASSERT_EQ(Picture.size(), PictureSize);
    // names start behind the score and end where the cursor may go no further
    const int Left = 55 + 30, Right = 250 + 8, Top = 75, Bottom = 75 + 12 * 9 + 11;
    for (int Row = 0; Row < 11; ++Row) {
        // The first pixel of a row stands for the whole row's ink. Worst starts at 100, above the
        // 21 that black on white gives, so the first ground pixel always replaces it.
        double Ink = LUMINANCE(Palette, Pattern[Row * 8]), Worst = 100;
        for (int Y = Top; Y < Bottom; ++Y)
            for (int X = Left; X < Right; ++X) {
                double Ground = LUMINANCE(Palette, Picture[Y * 320 + X]);
                // This is the WCAG contrast ratio, lighter over darker, which works for light ink
                // on dark ground and the reverse. Ink of 0.8 on ground of 0.1 gives 0.85 / 0.15,
                // about 5.7, and passes; on 0.15 it gives 4.25 and fails the 4.5 limit.
                Worst = std::min(Worst,
                                 (std::max(Ink, Ground) + 0.05) / (std::min(Ink, Ground) + 0.05));
            }
        EXPECT_GE(Worst, 4.5) << "row " << Row << " of top10.set";
    }
}

// Where the program draws on a sector picture, the picture has neither lettering nor figures.
TEST(GameData, SectorPicturesLeaveTheProgramsPlacesClear) {
    struct Place {
        const char* What;
        int X, Y, W, H;
    };
    // Rectangles in screen pixels, with the far edges exclusive: the clock digits cover columns
    // 203 to 223 and rows 186 to 196. They have to follow the program's layout when that moves.
    const Place Places[] = {
        {"score digits", 94, 186, 36, 11}, {"clock digits", 203, 186, 21, 11},
        {"key slot", 152, 184, 15, 13},    {"life icons", 270, 184, 47, 13},
        {"messages", 100, 1, 130, 11},
    };
    for (const char* S : Sectors) {
        std::vector<uint8_t> Picture = RESOURCE(std::string(S) + ".pic");
        ASSERT_EQ(Picture.size(), PictureSize);
        for (const Place& P : Places)
            for (int Y = P.Y; Y < P.Y + P.H; ++Y)
                for (int X = P.X; X < P.X + P.W; ++X) {
                    uint8_t C = Picture[Y * 320 + X];
                    // Colours 1 to 47 are the shared ones for figures and text, so finding one
                    // here means something is painted in the place. Index 0 and the sector's own
                    // colours from 48 up are accepted as background.
                    EXPECT_FALSE(C >= 1 && C < 48) << S << " " << P.What << " at " << X << "," << Y;
                }
    }
}

} // namespace
