// patterns/<name>.txt, maps/<sector>.txt and music/melody.txt.
#include <cmath>

#include "sources.h"

namespace {

bool COMMENT_OR_BLANK(const std::string& Line) {
    size_t First = Line.find_first_not_of(" \t");
    return First == std::string::npos || Line[First] == '#';
}

// The codes are stored in the map as they are, and the "walls" command of the picture texts
// depends on 0 being the wall. -1 marks a character that does not belong in a map.
int MAP_CODE(char C) {
    switch (C) {
    case '#': return 0;
    case '.': return 1;
    case 'o': return 2;
    case 'P': return 10;
    case 'M': return 11;
    case 'K': return 12;
    case 'E': return 13;
    case 'C': return 14;
    default: return -1;
    }
}

} // namespace

SourcePattern READ_PATTERN_TEXT(const std::string& Text, const std::string& Where) {
    SourcePattern Pattern{};
    int Row = 0;
    std::vector<std::string> Lines = SPLIT_LINES(Text);
    for (size_t I = 0; I < Lines.size(); I++) {
        if (COMMENT_OR_BLANK(Lines[I])) continue;
        std::string At = Where + ":" + std::to_string(I + 1);
        std::vector<std::string> Words = SPLIT_WORDS(Lines[I]);
        // Row counts data rows only, not comments or blanks. Testing it before the writes keeps a
        // twelfth row from running past the 88 bytes; the test after the loop catches too few. Row
        // 2, column 3 goes to 8 x 2 + 3 = 19.
        if (Row >= 11) throw DataError(At + ": a pattern has 11 rows");
        if (Words.size() != 8) throw DataError(At + ": a pattern row has 8 palette indices");
        for (int Column = 0; Column < 8; Column++)
            Pattern[8 * Row + Column] =
                static_cast<uint8_t>(PARSE_NUMBER(Words[Column], 0, 255, At));
        Row++;
    }
    if (Row != 11) throw DataError(Where + ": a pattern has 11 rows, found " + std::to_string(Row));
    return Pattern;
}

// '#' is a wall, so a row starts with it: a comment line starts with "# " instead.
SourceMap READ_MAP_TEXT(const std::string& Text, const std::string& Where) {
    SourceMap Cells{};
    int Row = 0;
    std::vector<std::string> Lines = SPLIT_LINES(Text);
    for (size_t I = 0; I < Lines.size(); I++) {
        const std::string& Line = Lines[I];
        std::string At = Where + ":" + std::to_string(I + 1);
        if (Line.empty() || Line == "#" || Line.rfind("# ", 0) == 0) continue;
        // Characters are checked before the length, so a stray blank or tab is named instead of
        // showing up as a wrong cell count. It also means MAP_CODE cannot give -1 when the cells
        // are stored below.
        for (char C : Line)
            if (MAP_CODE(C) < 0)
                throw DataError(At + ": '" + std::string(1, C) +
                                "' is not a map character (# . o P M K E C)");
        if (Row >= MapRows) throw DataError(At + ": a map has 16 rows");
        if (Line.size() != MapColumns)
            throw DataError(At + ": a map row has 22 cells, found " + std::to_string(Line.size()));
        for (int Column = 0; Column < MapColumns; Column++)
            Cells[Row * MapColumns + Column] = static_cast<uint8_t>(MAP_CODE(Line[Column]));
        Row++;
    }
    if (Row != MapRows)
        throw DataError(Where + ": a map has 16 rows, found " + std::to_string(Row));
    return Cells;
}

// Turns a letter, an optional '#' or 'b' and one octave digit into twice the frequency in hertz,
// rounded; anything else gives -1. A4 is 12 x 5 + 9 = 69, hence 440 Hz and the word 880. The
// highest name, B#9, gives 33488, which still fits 16 bits.
int NOTE_WORD(const std::string& Name) {
    static const int Semitones[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (Name.size() < 2 || Name[0] < 'A' || Name[0] > 'G') return -1;
    int Semitone = Semitones[Name[0] - 'A'];
    size_t At = 1;
    if (Name[At] == '#') {
        // The semitone may leave 0-11 and carries into the next octave by itself: Cb4 becomes 59,
        // the same as B3, and B#3 becomes 60, the same as C4.
        Semitone++;
        At++;
    } else if (Name[At] == 'b') {
        Semitone--;
        At++;
    }
    // The digit must be the last character. The length is tested first, so "A#", which has no
    // digit, is refused before a digit is looked for.
    if (At + 1 != Name.size() || Name[At] < '0' || Name[At] > '9') return -1;
    int Midi = 12 * (Name[At] - '0' + 1) + Semitone;
    double Hertz = 440.0 * std::pow(2.0, (Midi - 69) / 12.0);
    return static_cast<int>(std::lround(2.0 * Hertz));
}

std::vector<uint16_t> READ_MELODY_TEXT(const std::string& Text, const std::string& Where) {
    std::vector<uint16_t> Words;
    std::vector<std::string> Lines = SPLIT_LINES(Text);
    for (size_t I = 0; I < Lines.size(); I++) {
        std::string At = Where + ":" + std::to_string(I + 1);
        for (const std::string& Token : SPLIT_WORDS(Lines[I])) {
            // Only a token that starts with '#' opens a comment, so the sharp in "A#4" is left
            // alone.
            if (Token[0] == '#') break;
            if (Token == "-") {
                // A rest is the word 0. It is stored before the pitch test below, which would
                // refuse it as too low.
                Words.push_back(0);
                continue;
            }
            int Word = NOTE_WORD(Token);
            if (Word < 0) throw DataError(At + ": '" + Token + "' is not a note name or '-'");
            // The player sounds trunc(word / 2) Hz, and nothing at 18 Hz or less.
            if (Word / 2 <= 18) throw DataError(At + ": " + Token + " is too low to sound");
            Words.push_back(static_cast<uint16_t>(Word));
        }
    }
    return Words;
}
