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

// Reads one line into a slot as the runtime's line reader does with the slot's 80 bytes:
// up to and with its line break, or 79 characters of a longer line, whose rest is read as
// the next line. False at the end of the file, with the slot unchanged. A zero byte would
// end the slot's text early and without its break, and a last line may come without one:
// such a slot gets the break behind its text.
bool READ_SCORE_LINE(pc::Stream* Stream, char* Slot) {
    char Line[ScoreLineBytes] = {};
    if (!pc::fgets(Line, ScoreLineBytes, Stream)) return false;
    size_t Length = std::strlen(Line);
    std::memcpy(Slot, Line, Length + 1);
    bool Full = Length == ScoreLineBytes - 1;
    if (!Full && (Length == 0 || Line[Length - 1] != '\n')) {
        Slot[Length] = '\n';
        Slot[Length + 1] = 0;
    }
    return true;
}

void CREATE_SCORE_FILE() {
    ScoreSlot Table[ScoreLines];
    MAKE_DEFAULT_SCORES(Table);
    SAVE_SCORES(Table);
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

// Slots the file does not reach keep the default line of their place.
void LOAD_SCORES(ScoreSlot* Table) {
    if (!pc::file_exists("top10.hs")) CREATE_SCORE_FILE();
    MAKE_DEFAULT_SCORES(Table);
    pc::Stream* Stream = OPEN_RESOURCE("top10.hs", "rt");
    for (int I = 0; I < ScoreLines; I++)
        if (!READ_SCORE_LINE(Stream, Table[I])) break;
    CLOSE_FILE(Stream);
}

// Each slot is written as one whole line of at most 78 characters and its break, as far
// as its zero or its break, so that it reads back as one slot.
void SAVE_SCORES(const ScoreSlot* Table) {
    pc::Stream* Stream = OPEN_RESOURCE("top10.hs", "wt");
    for (int I = 0; I < ScoreLines; I++) {
        char Line[ScoreLineBytes];
        size_t Length = strnlen(Table[I], ScoreLineBytes - 1);
        if (Length > 0 && Table[I][Length - 1] == '\n') Length--;
        if (Length > ScoreLineBytes - 2) Length = ScoreLineBytes - 2;
        std::memcpy(Line, Table[I], Length);
        Line[Length++] = '\n';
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
