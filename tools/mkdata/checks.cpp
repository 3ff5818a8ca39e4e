// The rules the game relies on: figure frames, the font's glyphs, and playable maps.
#include <cstring>

#include "build.h"
#include "sources.h"

namespace {

// Prefix is compared with the start of a resource name, and Frames is the exact count required,
// not a minimum.
struct FigureRule {
    const char* Prefix;
    int Frames;
};

// Every figure and item is drawn in a 15 x 13 box.
const FigureRule FigureRules[] = {
    {"man_", 6}, {"bad_", 12}, {"kill.", 30},  {"disk.", 44},
    {"key.", 8}, {"out.", 16}, {"clock.", 26},
};

inline constexpr int GlyphCount = 63; // a-z, A-Z, 0-9, _
inline constexpr int GlyphMaxWidth = 8;
inline constexpr int GlyphMaxHeight = 11;

std::string FRAME_NAME(const std::string& Name, size_t Index) {
    return Name + " frame " + std::to_string(Index);
}

} // namespace

void CHECK_ANIMATION(const std::string& Name, const SourceAnimation& Frames, bool Relaxed) {
    // The one rule here that relaxed mode keeps.
    if (Frames.empty() || Frames.size() > 8191)
        throw DataError(Name + ": " + std::to_string(Frames.size()) +
                        " frames, an animation has 1 to 8191");
    for (size_t I = 0; I < Frames.size(); I++) {
        // Widened before multiplying, so the limit is tested on the product itself: 255 x 257 is
        // 65,535 and passes, 256 x 256 is one too many.
        long Pixels = long(Frames[I].Width) * Frames[I].Height;
        if (!Relaxed && (Pixels < 1 || Pixels > 65535))
            throw DataError(FRAME_NAME(Name, I) + ": " + std::to_string(Frames[I].Width) + "x" +
                            std::to_string(Frames[I].Height) + ", a frame has 1 to 65,535 pixels");
    }
    if (Relaxed) return;
    if (Name == "font.ani") {
        if (Frames.size() < GlyphCount)
            throw DataError(Name + ": " + std::to_string(Frames.size()) +
                            " frames, the font needs the 63 glyphs a-z, A-Z, 0-9 and _");
        // Only the first 63 frames are held to the glyph size; a font may carry more frames after
        // them.
        for (size_t I = 0; I < GlyphCount; I++)
            if (Frames[I].Width > GlyphMaxWidth || Frames[I].Height > GlyphMaxHeight)
                throw DataError(FRAME_NAME(Name, I) + ": " + std::to_string(Frames[I].Width) + "x" +
                                std::to_string(Frames[I].Height) + ", a glyph is at most 8x11");
        return;
    }
    for (const FigureRule& Rule : FigureRules) {
        // rfind with position 0 can match only at the start, which makes this a prefix test:
        // "man_r.ani" falls under "man_". A name that fits no rule has passed with the general
        // checks alone.
        if (Name.rfind(Rule.Prefix, 0) != 0) continue;
        if (Frames.size() != static_cast<size_t>(Rule.Frames))
            throw DataError(Name + ": " + std::to_string(Frames.size()) + " frames, it needs " +
                            std::to_string(Rule.Frames));
        for (size_t I = 0; I < Frames.size(); I++)
            if (Frames[I].Width != 15 || Frames[I].Height != 13)
                throw DataError(FRAME_NAME(Name, I) + ": " + std::to_string(Frames[I].Width) + "x" +
                                std::to_string(Frames[I].Height) + ", a figure frame is 15x13");
    }
}

// Works in stages that build on each other: the cell codes, then the counts, then a search from
// the player's cell. The first broken rule throws, so an error says nothing about the later ones.
void CHECK_MAP(const std::string& Name, const SourceMap& Cells) {
    auto CELL = [&](int Column, int Row) { return Cells[Row * MapColumns + Column]; };
    auto WHERE = [&](int Column, int Row) {
        return Name + ": the cell at column " + std::to_string(Column) + ", row " +
               std::to_string(Row);
    };
    // One counter for each value a byte can hold, so Code is always a valid index.
    int Counts[256] = {};
    // Stays -1 if the map has no player. The count check below throws in that case, so it must
    // stay ahead of the search, which uses this as an index.
    int PlayerCell = -1;
    for (int Row = 0; Row < MapRows; Row++)
        for (int Column = 0; Column < MapColumns; Column++) {
            uint8_t Code = CELL(Column, Row);
            bool Edge = Row == 0 || Row == MapRows - 1 || Column == 0 || Column == MapColumns - 1;
            if (Edge && Code != 0)
                throw DataError(WHERE(Column, Row) + " of the outer ring is not wall");
            if (Code != 0 && Code != 1 && Code != 2 && (Code < 10 || Code > 14))
                throw DataError(WHERE(Column, Row) + " holds the unknown code " +
                                std::to_string(Code));
            Counts[Code]++;
            if (Code == 10) PlayerCell = Row * MapColumns + Column;
        }
    const struct {
        uint8_t Code;
        const char* What;
    } Singles[] = {{10, "player"}, {12, "key"}, {13, "exit"}, {14, "clock"}};
    // None is as wrong as two: a map without a key fails just like one with a spare.
    for (const auto& Single : Singles)
        if (Counts[Single.Code] != 1)
            throw DataError(Name + ": " + std::to_string(Counts[Single.Code]) + " " + Single.What +
                            " cells, a map has exactly one");
    // Monsters and disks have only an upper limit; a map with none of either passes.
    if (Counts[11] > 20)
        throw DataError(Name + ": " + std::to_string(Counts[11]) + " monsters, at most 20");
    if (Counts[2] > 100)
        throw DataError(Name + ": " + std::to_string(Counts[2]) + " disks, at most 100");

    // Every open cell must be reachable from the player's start. A monster start then always
    // has an open neighbour, since it is never the player's own cell.
    bool Reached[MapColumns * MapRows] = {};
    std::vector<int> Queue = {PlayerCell};
    Reached[PlayerCell] = true;
    const int Steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // The queue grows while it is being read. An index stays valid when push_back moves the
    // storage, which an iterator or a range-based loop would not.
    for (size_t Next = 0; Next < Queue.size(); Next++) {
        int Column = Queue[Next] % MapColumns, Row = Queue[Next] / MapColumns;
        for (const auto& Step : Steps) {
            int C = Column + Step[0], R = Row + Step[1];
            // The outer ring is known to be wall by now, so no open cell has a neighbour outside
            // the grid; the test keeps the index valid without leaning on that.
            if (C < 0 || C >= MapColumns || R < 0 || R >= MapRows) continue;
            int Cell = R * MapColumns + C;
            // Only wall blocks the search; monsters, items and the exit count as open.
            if (Cells[Cell] == 0 || Reached[Cell]) continue;
            // Marked when queued, not when visited, so a cell with several open neighbours enters
            // the queue once.
            Reached[Cell] = true;
            Queue.push_back(Cell);
        }
    }
    // Looks at every cell that is not wall, so a cut-off stretch of empty floor fails as surely as
    // a cut-off key. The first such cell in row order is the one reported.
    for (int Row = 0; Row < MapRows; Row++)
        for (int Column = 0; Column < MapColumns; Column++)
            if (CELL(Column, Row) != 0 && !Reached[Row * MapColumns + Column])
                throw DataError(WHERE(Column, Row) + " cannot be reached from the player");
}
