// palettes/<name>.txt: colours by index, gradients, and shared files included.
#include <cmath>

#include "sources.h"

namespace {

// A '#' opens a comment only at the start of a word: "10 0 0 0 # black" leaves four words. Cutting
// it off here lets READ_INTO check exact word counts.
std::vector<std::string> WORDS_OF(const std::string& Line) {
    std::vector<std::string> Words;
    for (const std::string& Word : SPLIT_WORDS(Line)) {
        if (Word[0] == '#') break;
        Words.push_back(Word);
    }
    return Words;
}

// Applies the lines in order to the one shared palette, so a later line overrides an earlier one.
// An include takes effect at its own place: lines after it can change single colours of the
// included file.
void READ_INTO(SourcePalette& Colours, const std::string& Text, const std::string& Where,
               const std::string& Folder, int Depth) {
    std::vector<std::string> Lines = SPLIT_LINES(Text);
    for (size_t I = 0; I < Lines.size(); I++) {
        std::string At = Where + ":" + std::to_string(I + 1);
        std::vector<std::string> Words = WORDS_OF(Lines[I]);
        if (Words.empty()) continue;
        if (Words[0] == "include") {
            if (Words.size() != 2) throw DataError(At + ": expected 'include <file>'");
            // The outermost file has Depth 0, so eight levels of includes are allowed. This also
            // ends a file that includes itself, with an error instead of endless recursion.
            if (Depth >= 8) throw DataError(At + ": includes nested too deep");
            std::string Included;
            std::string Path = Folder + "/" + Words[1];
            if (!READ_FILE(Path, Included))
                throw DataError(At + ": cannot read included file '" + Words[1] + "'");
            // The included path is always taken from the palettes folder, even in a nested
            // include. The new Where makes errors name the included file and its own line numbers.
            READ_INTO(Colours, Included, "palettes/" + Words[1], Folder, Depth + 1);
            continue;
        }
        // A dash in the first word chooses the gradient form; without one, the line sets a single
        // index.
        size_t Dash = Words[0].find('-');
        if (Dash == std::string::npos) {
            if (Words.size() != 4) throw DataError(At + ": expected '<index> <r> <g> <b>'");
            int Index = PARSE_NUMBER(Words[0], 0, 255, At);
            for (int C = 0; C < 3; C++)
                Colours[3 * Index + C] =
                    static_cast<uint8_t>(PARSE_NUMBER(Words[1 + C], 0, 255, At));
            continue;
        }
        if (Words.size() != 7)
            throw DataError(At + ": expected '<first>-<last> <r1> <g1> <b1> <r2> <g2> <b2>'");
        int First = PARSE_NUMBER(Words[0].substr(0, Dash), 0, 255, At);
        int Last = PARSE_NUMBER(Words[0].substr(Dash + 1), 0, 255, At);
        if (Last < First) throw DataError(At + ": a gradient runs from a lower to a higher index");
        int From[3], To[3];
        for (int C = 0; C < 3; C++) {
            From[C] = PARSE_NUMBER(Words[1 + C], 0, 255, At);
            To[C] = PARSE_NUMBER(Words[4 + C], 0, 255, At);
        }
        for (int Index = First; Index <= Last; Index++) {
            // T runs from 0 at First to 1 at Last, so both end colours are met exactly. For
            // "10-14" from 0 to 100, index 12 has T = 0.5 and gets 50. A range of one index would
            // divide by zero, so it takes the first colour.
            double T = Last == First ? 0.0 : double(Index - First) / double(Last - First);
            for (int C = 0; C < 3; C++)
                Colours[3 * Index + C] =
                    static_cast<uint8_t>(std::lround(From[C] + (To[C] - From[C]) * T));
        }
    }
}

} // namespace

SourcePalette READ_PALETTE_TEXT(const std::string& Text, const std::string& Where,
                                const std::string& Folder) {
    // Starts all zero, so an index that no line sets stays black.
    SourcePalette Colours{};
    READ_INTO(Colours, Text, Where, Folder, 0);
    return Colours;
}
