// The legend of the text screens' art.
#include "shell/box_art.h"

#include <cstring>

namespace {

// Art is translated one character for one into a single static buffer, so columns in the source
// stay columns on the screen. Text past 95 characters is dropped to leave room for the ending
// zero.
constexpr int ArtBytes = 96;

char Converted[ArtBytes];

bool CONVERSION_LETTER(char Character) {
    // strchr also finds the ending zero, so the caller passes only nonzero characters. '%' is in
    // the list so that "%%" ends at once.
    return std::strchr("cdsuxX%", Character) != nullptr;
}

} // namespace

char BOX_CHARACTER(char Legend) {
    switch (Legend) {
    case ',': return '\xDA';
    case '.': return '\xBF';
    case '`': return '\xC0';
    case '\'': return '\xD9';
    case 'T': return '\xC2';
    case '^': return '\xC1';
    case '{': return '\xC3';
    case '}': return '\xB4';
    case '+': return '\xC5';
    case '-': return '\xC4';
    case '|': return '\xB3';
    case '[': return '\xC9';
    case ']': return '\xBB';
    case '(': return '\xC8';
    case ')': return '\xBC';
    case '=': return '\xCD';
    case '!': return '\xBA';
    case '#': return '\xDB';
    case '*': return '\xDF';
    case 'o': return '\xF9';
    case '~': return '\xFA';
    default: return Legend;
    }
}

const char* BOX_ART(const char* Art) {
    int Length = 0;
    for (int I = 0; Art[I] != 0 && Length < ArtBytes - 1; I++) {
        if (Art[I] != '%') {
            Converted[Length++] = BOX_CHARACTER(Art[I]);
            continue;
        }
        Converted[Length++] = Art[I];
        // Flags must not go through the legend: in "%-16s!" the '-' is copied as it is, and after
        // the 's' the '!' becomes \xBA again.
        while (Art[I + 1] != 0 && Length < ArtBytes - 1) {
            Converted[Length++] = Art[++I];
            if (CONVERSION_LETTER(Art[I])) break;
        }
    }
    Converted[Length] = 0;
    return Converted;
}
