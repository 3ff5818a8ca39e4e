// pictures/<name>.txt: a picture described in a few drawing commands, for test data that
// must not depend on the game's art. Commands draw in order over a picture of index 0:
//   fill <index>
//   rect <x> <y> <width> <height> <index>
//   walls <map resource> <index>          every wall cell of the map as a 14 x 12 block
//   sprite <animation> <frame> <x> <y>    a frame; its index 0 pixels are transparent
//   text <x> <y> <index> <text...>        in the folder's font, as the game spaces it
#include <cstring>

#include "base/directory.h"
#include "sources.h"

namespace {

// Clips one pixel at a time. RECT and FRAME draw through here, so their shapes may lie partly or
// wholly outside the picture without writing outside the buffer or wrapping into the next row.
void PUT(uint8_t* Pixels, int X, int Y, uint8_t Index) {
    if (X >= 0 && X < PictureWidth && Y >= 0 && Y < PictureHeight)
        Pixels[Y * PictureWidth + X] = Index;
}

// A size of 0 draws nothing, and the part off the picture is dropped: Y = -5 with Height = 10
// fills rows 0 to 4.
void RECT(uint8_t* Pixels, int X, int Y, int Width, int Height, uint8_t Index) {
    for (int Row = Y; Row < Y + Height; Row++)
        for (int Column = X; Column < X + Width; Column++) PUT(Pixels, Column, Row, Index);
}

// Draws a frame with its non-zero pixels in Colour, or in their own index when Colour < 0.
void FRAME(uint8_t* Pixels, const SourceFrame& Frame, int X, int Y, int Colour) {
    for (int Row = 0; Row < Frame.Height; Row++)
        for (int Column = 0; Column < Frame.Width; Column++) {
            uint8_t Index = Frame.Pixels[Row * Frame.Width + Column];
            // With a Colour given, the frame serves as a mask: its own indices decide where to
            // draw but not in what colour. That is how text takes the colour of its command.
            if (Index != 0) PUT(Pixels, X + Column, Y + Row, Colour < 0 ? Index : uint8_t(Colour));
        }
}

// Gives the frame number in "font.ani", whose glyphs must run a-z (0-25), A-Z (26-51), 0-9 (52-61)
// and underscore (62). So 'G' is 6 + 26 = 32. The caller turns -1 into an error.
int GLYPH_INDEX(char C) {
    if (C >= 'a' && C <= 'z') return C - 'a';
    if (C >= 'A' && C <= 'Z') return C - 'A' + 26;
    if (C >= '0' && C <= '9') return C - '0' + 52;
    if (C == '_') return 62;
    return -1;
}

// The line after its first Count words and the blanks behind them.
std::string REST_AFTER_WORDS(const std::string& Line, int Count) {
    // Works on the raw line because splitting into words would lose the spacing inside a text. For
    // "text 5 9 3 Go  on" and Count 4 it returns "Go  on" with both blanks. Running out of words
    // leaves At at npos, which the next searches pass on, so the result is empty.
    size_t At = 0;
    for (int Word = 0; Word < Count; Word++) {
        At = Line.find_first_not_of(" \t", At);
        At = Line.find_first_of(" \t", At);
    }
    At = Line.find_first_not_of(" \t", At);
    return At == std::string::npos ? std::string() : Line.substr(At);
}

} // namespace

void DRAW_PICTURE_TEXT(const std::string& Text, const std::string& Where, const Sources& Data,
                       uint8_t* Pixels) {
    std::vector<std::string> Lines = SPLIT_LINES(Text);
    for (size_t I = 0; I < Lines.size(); I++) {
        std::string At = Where + ":" + std::to_string(I + 1);
        std::vector<std::string> Words = SPLIT_WORDS(Lines[I]);
        // Only a first word starting with '#' makes a comment. A '#' later in the line counts as a
        // value, and inside a text it is refused for want of a glyph.
        if (Words.empty() || Words[0][0] == '#') continue;
        const std::string& Command = Words[0];
        auto NUMBER = [&](size_t K, int Low, int High) {
            if (K >= Words.size()) throw DataError(At + ": '" + Command + "' needs more values");
            return PARSE_NUMBER(Words[K], Low, High, At);
        };
        try {
            // The word counts are part of each test, so a command with a value too few or too many
            // falls through to the last branch and is reported with its line.
            if (Command == "fill" && Words.size() == 2) {
                std::memset(Pixels, NUMBER(1, 0, 255), PicturePixels);
            } else if (Command == "rect" && Words.size() == 6) {
                RECT(Pixels, NUMBER(1, -999, 999), NUMBER(2, -999, 999), NUMBER(3, 0, 999),
                     NUMBER(4, 0, 999), NUMBER(5, 0, 255));
            } else if (Command == "walls" && Words.size() == 3) {
                const SourceMap& Cells = MAP_OF(Data, Words[1]);
                int Index = NUMBER(2, 0, 255);
                // Code 0 is what READ_MAP_TEXT stores for '#'. Cell 25 is column 3, row 1, so its
                // block starts at (42, 12). The whole map covers 22 x 14 = 308 by 16 x 12 = 192
                // pixels and leaves the rest of the picture as it was.
                for (int Cell = 0; Cell < MapColumns * MapRows; Cell++)
                    if (Cells[Cell] == 0)
                        RECT(Pixels, 14 * (Cell % MapColumns), 12 * (Cell / MapColumns), 14, 12,
                             Index);
            } else if (Command == "sprite" && Words.size() == 5) {
                FRAME(Pixels, FRAME_OF(Data, Words[1], NUMBER(2, 0, 8191)), NUMBER(3, -999, 999),
                      NUMBER(4, -999, 999), -1);
            } else if (Command == "text" && Words.size() >= 5) {
                int X = NUMBER(1, -999, 999), Y = NUMBER(2, -999, 999), Colour = NUMBER(3, 0, 255);
                // X is the pen position. A blank moves it 6 pixels without needing a glyph; a
                // glyph moves it by its own width plus one pixel of spacing. There is no line
                // wrap: whatever passes the right edge is clipped.
                for (char C : REST_AFTER_WORDS(Lines[I], 4)) {
                    if (C == ' ') {
                        X += 6;
                        continue;
                    }
                    int Glyph = GLYPH_INDEX(C);
                    if (Glyph < 0)
                        throw DataError(At + ": the font has no glyph for '" + std::string(1, C) +
                                        "'");
                    const SourceFrame& Frame = FRAME_OF(Data, "font.ani", Glyph);
                    FRAME(Pixels, Frame, X, Y, Colour);
                    X += Frame.Width + 1;
                }
            } else {
                throw DataError(At +
                                ": expected fill, rect, walls, sprite or text with their "
                                "values, found '" +
                                Lines[I] + "'");
            }
        } catch (const DataError& Error) {
            std::string Message = Error.what();
            if (Message.rfind(Where, 0) == 0) throw;
            throw DataError(At + ": " + Message);
        }
    }
}

std::map<std::string, std::vector<uint8_t>>
DRAW_PICTURES(const std::string& Folder, const Sources& Data, std::vector<std::string>& Missing) {
    // Expects Data to be complete, since commands and compositions look records up and throw on a
    // gap. RUN therefore calls this only while Missing is empty. Pictures without any source are
    // added to Missing rather than thrown, so one run can list them all.
    std::map<std::string, std::vector<uint8_t>> Pictures;
    for (const ArchiveEntry& Entry : ArchiveDirectory) {
        std::string Name = Entry.Name;
        // The length test comes first because Name.size() - 4 would wrap around for a shorter
        // name.
        if (Name.size() < 4 || Name.substr(Name.size() - 4) != ".pic") continue;
        // A new zeroed buffer for each picture: compositions are promised zeros on entry, and text
        // commands draw over index 0.
        std::vector<uint8_t> Pixels(PicturePixels, 0);
        std::string Where = "pictures/" + Name.substr(0, Name.size() - 4) + ".txt";
        std::string Text;
        // The folder's file is tried first, so a registered composition is used only when that
        // file cannot be read.
        if (READ_FILE(Folder + "/" + Where, Text)) {
            DRAW_PICTURE_TEXT(Text, Where, Data, Pixels.data());
        } else {
            bool Composed = false;
            try {
                Composed = COMPOSE_PICTURE(Name, Data, Pixels.data());
            } catch (const DataError& Error) {
                // An error from a composition names the record it lacked but not the picture being
                // drawn, so the picture's name is put in front.
                throw DataError(Name + ": " + Error.what());
            }
            if (!Composed) {
                Missing.push_back(Name + " (" + Where + " or a composition)");
                continue;
            }
        }
        Pictures[Name] = Pixels;
    }
    return Pictures;
}
