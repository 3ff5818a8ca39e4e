// The logo block of the error screen: a double frame with the title in a tab on top, and
// inside it the maker's label "Qorvent" in block letters between two stretches of maze.
#include "shell/error_logo.h"

#include "machine/console.h"
#include "shell/box_art.h"

namespace {

// Prints the logo from the top down, building rows in a local buffer with a running length and
// closing each with a zero. Three rows form the tab and the top of the frame, the art rows pass
// through BOX_CHARACTER between two double bars, and a last row closes the frame. The right edge
// lines up only if every row below the tab's top edge comes to ErrorLogoWidth columns.
constexpr int ArtLines = 11;
constexpr int ArtWidth = ErrorLogoWidth - 2;

// In the legend of the text screens' art (shell/box_art.h).
constexpr const char* LogoArt[ArtLines] = {
    " ,-------T---------.   ,---------T-------T-------. ",
    " | ,---. `---. ,---' ,-' ,-----. | ,---. `---. ,-' ",
    " | |   `---. | `-----' ,-'     | `-'   `---. | `-. ",
    " `-'       `-^---------'       `-----------^-^---' ",
    "      #***#                                #       ",
    "      #   #  #**#  #**  #  #  ##**  #**#  *#*      ",
    "      ****#  ****  *     **   ****  *  *   **      ",
    " ,---T---------.   ,-----------.   ,---------T---. ",
    " |   `---. ,---' ,-' ,-------. `-. `---. ,---'   | ",
    " | ,---. | `-----' ,-'       `-. `-----' | ,---. | ",
    " `-^---^-^---------'           `---------^-^---^-' ",
};

// The caller leaves room in Line for Count characters and the zero added later; Length ends at the
// next free place.
void REPEAT(char* Line, int& Length, char Character, int Count) {
    for (int I = 0; I < Count; I++) Line[Length++] = Character;
}

} // namespace

void PRINT_ERROR_LOGO(const char* Title) {
    char Line[ErrorLogoWidth + 1];
    int Length = 0;
    Line[Length++] = ' ';
    Line[Length++] = '\xDA';
    REPEAT(Line, Length, '\xC4', 14);
    Line[Length++] = '\xBF';
    Line[Length] = 0;
    CONSOLE_PRINT("%s\r\n", Line);

    // With a title of 12 characters this part is 17 columns wide, so \xC6 stands right under the
    // tab's corner \xBF; 35 double lines and a corner then bring the row to 53.
    CONSOLE_PRINT("\xC9\xB5 %s \xC6", Title);
    Length = 0;
    REPEAT(Line, Length, '\xCD', 35);
    Line[Length++] = '\xBB';
    Line[Length] = 0;
    CONSOLE_PRINT("%s\r\n", Line);

    Length = 0;
    Line[Length++] = '\xBA';
    Line[Length++] = '\xC0';
    REPEAT(Line, Length, '\xC4', 14);
    Line[Length++] = '\xD9';
    REPEAT(Line, Length, ' ', 35);
    Line[Length++] = '\xBA';
    Line[Length] = 0;
    CONSOLE_PRINT("%s\r\n", Line);

    for (const char* Art : LogoArt) {
        Length = 0;
        Line[Length++] = '\xBA';
        // Each art row must hold 51 characters, which the two bars bring to 53.
        for (int I = 0; I < ArtWidth; I++) Line[Length++] = BOX_CHARACTER(Art[I]);
        Line[Length++] = '\xBA';
        Line[Length] = 0;
        CONSOLE_PRINT("%s\r\n", Line);
    }

    Length = 0;
    Line[Length++] = '\xC8';
    REPEAT(Line, Length, '\xCD', ErrorLogoWidth - 2);
    Line[Length++] = '\xBC';
    Line[Length] = 0;
    CONSOLE_PRINT("%s\r\n", Line);
}
