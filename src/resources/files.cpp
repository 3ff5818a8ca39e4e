// The settings file, the high-score table and the ending file, in the current directory.
#include "resources/files.h"

#include <cstring>

#include "base/archive.h"
#include "base/guard.h"
#include "machine/music.h"

namespace {

const char* const DefaultScores[ScoreLines] = {
    "0103 Zora Kvetna\n",  "0061 Milo Brezak\n",  "0060 Tibor Hrasko\n", "0052 Ivka Lomnicka\n",
    "0050 Rado Pelikan\n", "0020 Dusan Kremen\n", "0011 Elena Mrazna\n", "0010 Palo Sokolik\n",
    "0007 Vierka Hajna\n", "0005 Jozo Cervik\n",
};

const char* const EndText[] = {
    "Za odmenu ze si presiel ZuMbRaKa ti davam vypis tajnych kodov\n\n",
    "QXVOZ - nesmrtelnost\n",
    "QXNEKT - chod do dalsieho levelu\n",
    "QXWALL - prechadzanie cez steny\n",
    "QXTIKER - zastavenie odpocitavania hodin\n",
    "QXQUIT - rychle ukoncenie hry\n",
    "QXHUE - zmena farieb\n",
    "QXHI - music Up\n",
    "QXLOWS - music Down\n",
    "\nKody treba napisat pocas hry ! (ako v DOOMovy)",
    "\nQorvent 1997\n",
};

// A slot holds at most 78 characters and its line break, so the high-score page, which
// takes the last character of every slot off as the line break, never loses one of the
// line's own characters.
inline constexpr int ScoreLineText = ScoreLineBytes - 2;

// Reads one line into a slot; false at the end of the file, with the slot unchanged. The
// slot keeps at most 78 characters and always ends with the line break: the rest of a
// longer line is skipped, a last line without its break gets one, and a zero byte ends
// the text kept (it would end the slot's string early).
bool READ_SCORE_LINE(pc::Stream* Stream, char* Slot) {
    char C = 0;
    if (pc::fread(&C, 1, 1, Stream) != 1) return false;
    int Length = 0;
    bool Keeping = true;
    do {
        if (C == '\n') break;
        if (C == 0) Keeping = false;
        if (Keeping && Length < ScoreLineText) Slot[Length++] = C;
    } while (pc::fread(&C, 1, 1, Stream) == 1);
    Slot[Length++] = '\n';
    Slot[Length] = 0;
    return true;
}

} // namespace

void LOAD_SETTINGS() {
    if (!pc::file_exists("zumbrak.cfg")) {
        pc::Stream* Stream = OPEN_RESOURCE("zumbrak.cfg", "wb");
        pc::putw(0, Stream);
        CLOSE_FILE(Stream);
        GameSpeed = 0;
        return;
    }
    // Taken as read: a file shorter than a word gives -1, and the tick's wait bounds it.
    pc::Stream* Stream = OPEN_RESOURCE("zumbrak.cfg", "rb");
    GameSpeed = static_cast<int16_t>(pc::getw(Stream));
    CLOSE_FILE(Stream);
}

void SAVE_SETTINGS() {
    pc::Stream* Stream = OPEN_RESOURCE("zumbrak.cfg", "wb");
    pc::putw(GameSpeed, Stream);
    CLOSE_FILE(Stream);
}

void MAKE_DEFAULT_SCORES(ScoreSlot* Table) {
    for (int I = 0; I < ScoreLines; I++) std::strcpy(Table[I], DefaultScores[I]);
}

void CREATE_SCORE_FILE() {
    ScoreSlot Table[ScoreLines];
    MAKE_DEFAULT_SCORES(Table);
    SAVE_SCORES(Table);
}

// Slots the file does not reach keep the default line of their place.
void LOAD_SCORES(ScoreSlot* Table) {
    if (!pc::file_exists("top10.hs")) CREATE_SCORE_FILE();
    MAKE_DEFAULT_SCORES(Table);
    pc::Stream* Stream = OPEN_RESOURCE("top10.hs", "rt");
    for (int I = 0; I < ScoreLines; I++)
        if (!READ_SCORE_LINE(Stream, Table[I])) break;
    CLOSE_FILE(Stream);
}

// Each slot is written as far as its zero or its 80 bytes, whichever comes first, and
// always as one whole line.
void SAVE_SCORES(const ScoreSlot* Table) {
    pc::Stream* Stream = OPEN_RESOURCE("top10.hs", "wt");
    for (int I = 0; I < ScoreLines; I++) {
        char Line[ScoreLineBytes + 1];
        size_t Length = strnlen(Table[I], ScoreLineBytes - 1);
        std::memcpy(Line, Table[I], Length);
        if (Length == 0 || Line[Length - 1] != '\n') Line[Length++] = '\n';
        Line[Length] = 0;
        pc::fputs(Line, Stream);
    }
    CLOSE_FILE(Stream);
}

void WRITE_END_FILE() {
    pc::Stream* Stream = OPEN_RESOURCE("zumbrak.end", "wt");
    for (const char* Text : EndText) pc::fputs(Text, Stream);
    CLOSE_FILE(Stream);
}
