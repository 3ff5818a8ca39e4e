// sprites/<name>.txt: a legend of characters and the frames drawn in them.
#include "sources.h"

namespace {

// Meant for lines between frames only: pixel rows never come here, since a row may itself begin
// with '#'.
bool COMMENT_OR_BLANK(const std::string& Line) {
    size_t First = Line.find_first_not_of(" \t");
    return First == std::string::npos || Line[First] == '#';
}

// The words of a line up to a comment: a word starting with '#' after the first Fixed
// words (a legend may name '#' itself).
std::vector<std::string> WORDS_BEFORE_COMMENT(const std::string& Line, size_t Fixed) {
    std::vector<std::string> Words;
    for (const std::string& Word : SPLIT_WORDS(Line)) {
        // With Fixed 3, "legend # 5 # wall" gives "legend", "#", "5" and stops at the second '#'.
        if (Words.size() >= Fixed && Word[0] == '#') break;
        Words.push_back(Word);
    }
    return Words;
}

} // namespace

// Makes one pass over the lines, and a frame line consumes its rows as well. Pixels are stored as
// palette indices at once, so a legend entry must stand before the frames that use it, and a later
// change of it leaves earlier frames as they were.
SourceAnimation READ_SPRITE_TEXT(const std::string& Text, const std::string& Where) {
    std::vector<std::string> Lines = SPLIT_LINES(Text);
    int Legend[256];
    // -1 marks a character without a legend entry; 0 cannot, being a valid palette index.
    for (int& Entry : Legend) Entry = -1;
    SourceAnimation Frames;
    for (size_t I = 0; I < Lines.size(); I++) {
        const std::string& Line = Lines[I];
        std::string At = Where + ":" + std::to_string(I + 1);
        if (COMMENT_OR_BLANK(Line)) continue;
        std::vector<std::string> Words = WORDS_BEFORE_COMMENT(Line, 3);
        if (Words[0] == "legend") {
            if (Words.size() != 3 || Words[1].size() != 1)
                throw DataError(At + ": expected 'legend <character> <palette index>'");
            // The cast keeps the subscript within 0 to 255 where char is signed. A repeated
            // character takes the newer index.
            Legend[static_cast<uint8_t>(Words[1][0])] = PARSE_NUMBER(Words[2], 0, 255, At);
        } else if (Words[0] == "frame") {
            if (Words.size() < 3) throw DataError(At + ": expected 'frame <width> <height>'");
            SourceFrame Frame;
            Frame.Width = PARSE_NUMBER(Words[1], 0, 32767, At);
            Frame.Height = PARSE_NUMBER(Words[2], 0, 32767, At);
            // The label is whatever follows the height, joined by single spaces; it stays empty if
            // nothing does.
            for (size_t W = 3; W < Words.size(); W++) Frame.Label += (W > 3 ? " " : "") + Words[W];
            for (int Row = 0; Row < Frame.Height; Row++) {
                // Advances the outer loop's own index, so that loop resumes after the last row and
                // blank or comment lines inside a frame count as rows.
                I++;
                std::string RowAt = Where + ":" + std::to_string(I + 1);
                if (I >= Lines.size())
                    throw DataError(RowAt + ": the file ends inside frame " +
                                    std::to_string(Frames.size()));
                const std::string& Pixels = Lines[I];
                std::string Rest = Pixels.size() > static_cast<size_t>(Frame.Width)
                                       ? Pixels.substr(Frame.Width)
                                       : std::string();
                // Past the width only blanks or a comment set off by a blank may follow. With
                // width 4, "..## # x" passes with RestStart 1, but "..###" has RestStart 0 and is
                // refused, because that '#' could be a surplus pixel.
                size_t RestStart = Rest.find_first_not_of(" \t");
                if (Pixels.size() < static_cast<size_t>(Frame.Width) ||
                    (RestStart != std::string::npos && (RestStart == 0 || Rest[RestStart] != '#')))
                    throw DataError(RowAt + ": row " + std::to_string(Row) + " of frame " +
                                    std::to_string(Frames.size()) + " must have exactly " +
                                    std::to_string(Frame.Width) + " characters");
                for (int X = 0; X < Frame.Width; X++) {
                    int Index = Legend[static_cast<uint8_t>(Pixels[X])];
                    if (Index < 0)
                        throw DataError(RowAt + ": character '" + std::string(1, Pixels[X]) +
                                        "' is not in the legend");
                    Frame.Pixels.push_back(static_cast<uint8_t>(Index));
                }
            }
            Frames.push_back(Frame);
        } else {
            throw DataError(At + ": expected 'legend' or 'frame', found '" + Words[0] + "'");
        }
    }
    // A legend alone is refused, so callers get at least one frame.
    if (Frames.empty()) throw DataError(Where + ": no frames");
    return Frames;
}
