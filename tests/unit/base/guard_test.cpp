/*
 * Runs the error box, the error screen, the block macros and the fatal paths on a simulated
 * machine, then reads the results back from its text screen, interrupt vectors, heap and exit
 * status. The free pc:: calls act on the machine a test has constructed, so that object has to
 * exist before them. Calls that end the program are wrapped in small entry functions for
 * Machine.run: status 0 means the program ended by the fatal path, 1 that the call came back.
 * ErrorScreenKey supplies the keystroke that the error screen waits for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/guard.h"
#include "machine/keyboard.h"
#include "machine/music.h"
#include "machine/pause.h"
#include "machine/timing.h"
#include "main.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "shell/error_screen.h"

namespace {

constexpr pc::KeyCode KeyCodeA = pc::key("A");
constexpr pc::KeyCode KeyCodeB = pc::key("B");
constexpr pc::KeyCode KeyCodeEnter = pc::key("Enter");
constexpr pc::KeyCode KeyCodeGreyUp = pc::key("GreyUp");
// Differs from the 0 the tests expect and from the 1 an entry function returns, so a stalled run
// cannot pass for either.
constexpr int GaveUp = 99;

// Presses a key once the keyboard belongs to the BIOS and the moment has come; the key
// waits in the BIOS buffer for the error screen. Switches off when nothing comes of it.
class ErrorScreenKey : public pc::Host {
  public:
    // At is a time in machine clocks. With 0 only the keyboard vector decides when the key goes
    // down.
    explicit ErrorScreenKey(pc::KeyCode Key = KeyCodeEnter, uint64_t At = 0) : Key(Key), At(At) {}
    void yield(pc::Machine& Machine) override {
        // Checked before the early returns, so the limit of 30 machine seconds also holds once the
        // key has been pressed.
        if (Machine.clock() > 30 * pc::cost::ClocksPerSecond) Machine.power_off(GaveUp);
        if (Pressed || Machine.clock() < At) return;
        // While another handler owns vector 9 the keystroke would not land in the BIOS buffer, so
        // the press is left to a later yield.
        if (Machine.vector(0x09) != pc::Bios::keyboard_interrupt) return;
        Machine.keyboard.press(Key);
        Machine.keyboard.release(Key);
        Pressed = true;
    }
    uint64_t deadline() const override { return Pressed ? UINT64_MAX : At; }

  private:
    pc::KeyCode Key;
    uint64_t At;
    bool Pressed = false;
};

// Takes the low byte of each cell, the character, and trims trailing spaces. A blank row therefore
// equals "" and expected rows need no padding to 80.
std::string Row(const pc::Machine& Machine, int Y) {
    std::string Text;
    for (int X = 0; X < 80; X++) Text += char(Machine.vga.cell(X, Y) & 0xFF);
    while (!Text.empty() && Text.back() == ' ') Text.pop_back();
    return Text;
}

// The high byte of a text cell: background in the upper four bits, foreground in the lower four.
uint8_t Attribute(const pc::Machine& Machine, int X, int Y) {
    return uint8_t(Machine.vga.cell(X, Y) >> 8);
}

// Lets time pass in many small steps, so that keys just pressed get through to the BIOS buffer
// before the test goes on.
void Settle() {
    for (int I = 0; I < 100; I++) pc::spend(100);
}

TEST(ErrorBox, FramesTheTextInDoubleLines) {
    struct Case {
        const char* Text;
        std::vector<std::string> Rows;
    };
    // The box is four columns wider than its text: 4 for the empty text, 11 for the seven
    // characters of "100% %s". The percent signs must come out as they are, which shows that the
    // text is not used as a format.
    const Case Cases[] = {
        {"", {"\xC9\xCD\xCD\xBB", "\xBA  \xBA", "\xC8\xCD\xCD\xBC"}},
        {"100% %s",
         {"\xC9" + std::string(9, '\xCD') + "\xBB", "\xBA 100% %s \xBA",
          "\xC8" + std::string(9, '\xCD') + "\xBC"}},
    };
    for (const Case& Case : Cases) {
        pc::Machine Machine;
        pc::video_mode(3);
        DRAW_ERROR_BOX(Case.Text);
        for (int Y = 0; Y < 3; Y++) EXPECT_EQ(Row(Machine, Y), Case.Rows[Y]) << Y;
        EXPECT_EQ(Row(Machine, 3), "");
        // Cursor positions count from 1 while Row counts from 0: after rows 0 to 2 the cursor
        // stands at the start of the fourth line.
        EXPECT_EQ(pc::wherey(), 4);
        EXPECT_EQ(pc::wherex(), 1);
    }
}

TEST(ErrorBox, LinesLongerThanTheScreenWrap) {
    pc::Machine Machine;
    pc::video_mode(3);
    const std::string Text(78, 'x');
    DRAW_ERROR_BOX(Text.c_str());
    EXPECT_EQ(Row(Machine, 0), "\xC9" + std::string(79, '\xCD'));
    EXPECT_EQ(Row(Machine, 1), "\xCD\xBB");
    EXPECT_EQ(Row(Machine, 2), "\xBA " + std::string(78, 'x'));
    EXPECT_EQ(Row(Machine, 3), " \xBA");
    EXPECT_EQ(Row(Machine, 5), "\xCD\xBC");
    EXPECT_EQ(pc::wherey(), 7);
}

int OpenFailure(int, char**) {
    KEYBOARD_INSTALL();
    // The literal is split because a hex escape swallows every hex digit after it: "\xA3b" would
    // be read as one escape, with the b of "boru" lost in it.
    FATAL_ERROR("Chyba pri otvoren\xA1 s\xA3"
                "boru '%s' !",
                "zumbrak.bin");
    pc::exit(0);
}

TEST(ErrorScreen, ShowsTheLogoTheHeadlineAndTheMessageOnBlue) {
    ErrorScreenKey Host;
    pc::Machine Machine(&Host);
    ASSERT_EQ(Machine.run(OpenFailure, {"zumbrak"}), 0);
    EXPECT_EQ(Machine.vga.mode(), 3);
    EXPECT_EQ(Row(Machine, 0), " \xDA" + std::string(14, '\xC4') + "\xBF");
    EXPECT_EQ(Row(Machine, 1), "\xC9\xB5 ZuMbRaK v2.0 \xC6" + std::string(35, '\xCD') + "\xBB");
    EXPECT_EQ(Row(Machine, 2).substr(0, 17), "\xBA\xC0" + std::string(14, '\xC4') + "\xD9");
    EXPECT_EQ(Row(Machine, 14), "\xC8" + std::string(51, '\xCD') + "\xBC");
    // Rows 3 to 13 lie inside the logo's frame, and each must hold either block or line
    // characters, not both: 3 + 8 accounts for all 11. Rows 1, 2 and 14 are only measured here, at
    // 53 columns.
    int BlockLines = 0, BoxLines = 0;
    for (int Y = 1; Y < 15; Y++) {
        std::string Line = Row(Machine, Y);
        ASSERT_EQ(Line.size(), 53u) << Y;
        if (Y < 3 || Y > 13) continue;
        EXPECT_EQ(Line.front(), '\xBA');
        EXPECT_EQ(Line.back(), '\xBA');
        bool Blocks = Line.find_first_of("\xDB\xDF") != std::string::npos;
        bool Box = Line.find_first_of("\xB3\xC4\xDA\xBF\xC0\xD9\xC1\xC2") != std::string::npos;
        EXPECT_NE(Blocks, Box) << Y;
        BlockLines += Blocks;
        BoxLines += Box;
    }
    EXPECT_EQ(BlockLines, 3);
    EXPECT_EQ(BoxLines, 8);
    EXPECT_EQ(Row(Machine, 16), "\xBA Hardware or software error ! \xBA");
    EXPECT_EQ(Row(Machine, 19), "\xBA Chyba pri otvoren\xA1 s\xA3"
                                "boru 'zumbrak.bin' ! \xBA");
    EXPECT_EQ(Row(Machine, 21), "");
    // All three attributes have 1, blue, as background; only the foreground differs between logo,
    // headline and message. The cell at 79, 24 shows that the colour reaches the last corner of
    // the screen.
    EXPECT_EQ(Attribute(Machine, 0, 0), 0x1A);
    EXPECT_EQ(Attribute(Machine, 79, 24), 0x1A);
    EXPECT_EQ(Attribute(Machine, 0, 15), 0x1B);
    EXPECT_EQ(Attribute(Machine, 0, 18), 0x1E);
    EXPECT_EQ(Machine.vector(0x09), pc::Bios::keyboard_interrupt);
}

TEST(ErrorScreen, ConsumesOneKeyWhole) {
    // GreyUp is an extended key, which getch hands over in two reads, a zero and then a code. Were
    // only the first read, the second half would turn up below in place of 'b'.
    for (pc::KeyCode First : {KeyCodeA, KeyCodeGreyUp}) {
        pc::Machine Machine;
        for (pc::KeyCode Key : {First, KeyCodeB}) {
            Machine.keyboard.press(Key);
            Machine.keyboard.release(Key);
        }
        Settle();
        SHOW_ERROR_SCREEN("x");
        ASSERT_NE(pc::kbhit(), 0);
        EXPECT_EQ(pc::getch(), 'b');
        EXPECT_EQ(pc::kbhit(), 0);
    }
}

struct Block {
    uint16_t Count, Size;
};

TEST(Blocks, RequestsOfOneTo65535BytesGiveZeroedBlocks) {
    pc::Machine Machine;
    uint32_t Free = pc::coreleft();
    // The smallest request, two ways to reach the limit of 65,535 (255 x 257 is the second), and
    // one in between.
    for (Block Request : {Block{1, 1}, Block{65535, 1}, Block{255, 257}, Block{768, 1}}) {
        uint8_t* Memory = nullptr;
        ALLOC_BLOCK(Memory, Request.Count, Request.Size);
        ASSERT_NE(Memory, nullptr);
        uint32_t Bytes = uint32_t(Request.Count) * Request.Size;
        bool Zero = true;
        for (uint32_t I = 0; I < Bytes; I++) Zero = Zero && Memory[I] == 0;
        EXPECT_TRUE(Zero) << Bytes;
        // Dirties the block before it goes back, so a later block in the same memory is zero only
        // if ALLOC_BLOCK clears it.
        std::fill(Memory, Memory + Bytes, 0xAA);
        FREE_BLOCK(Memory);
        EXPECT_NE(Memory, nullptr); // the variable keeps its value
    }
    FREE_BLOCK(nullptr);
    EXPECT_EQ(pc::coreleft(), Free);
}

// An entry function has a fixed signature and cannot be handed a request, so the request travels
// through this global, set before each run.
Block Requested;
int TakeRequested(int, char**) {
    TAKE_BLOCK(Requested.Count, Requested.Size);
    return 1;
}

int ExhaustHeap(int, char**) {
    // Nothing is freed, and 65,535 bytes is a size that TAKE_BLOCK accepts, so it is the heap that
    // gives out and not the size check.
    for (;;) TAKE_BLOCK(65535, 1);
}

int BadPauseParameter(int, char**) {
    SOUND_PAUSE(2);
    return 1;
}

int SeekFailure(int, char**) {
    // With its 31 spaces and both values filled in, the message is 107 characters long and needs
    // two screen rows per line of the box.
    FATAL_ERROR("Chyba pri zmene poz\xA1"
                "cie v s\xA3"
                "bore"
                "                               (s\xA3"
                "bor: %s) (poz\xA1"
                "cia: %ld)",
                "sector04.lvl", long(-2147483647L));
    pc::exit(0);
}

int CloseFailure(int, char**) {
    CLOSE_FILE(nullptr);
    return 1;
}

int OverlongMessage(int, char**) {
    // 200 characters are more than the message buffer takes; the screen then reports the
    // formatting failure in place of the text.
    FATAL_ERROR("%s", std::string(200, 'y').c_str());
    pc::exit(0);
}

struct FatalCase {
    const char* Name;
    int (*Entry)(int, char**);
    // Read by TakeRequested alone; the other entries leave it empty.
    Block Request;
    std::string Message;
};

// Every fatal path shows its message, waits for the key and ends with status 0.
TEST(FatalPaths, ShowTheirMessageAndEndWithStatusZero) {
    const std::string NoMemory = "Nedostatok volnej pam\x84te !";
    const std::string Seek = "Chyba pri zmene poz\xA1"
                             "cie v s\xA3"
                             "bore" +
                             std::string(31, ' ') +
                             "(s\xA3"
                             "bor: sector04.lvl) (poz\xA1"
                             "cia: -2147483647)";
    // The products matter: 8192 x 8 is 65,536, which is 0 in 16 bits, and 65535 x 65535 leaves 1
    // in its low 16 bits, so a product cut to 16 bits would pass for a one-byte request.
    const FatalCase Cases[] = {
        {"no bytes", TakeRequested, {0, 4}, NoMemory},
        {"no size", TakeRequested, {4, 0}, NoMemory},
        {"65,536 bytes", TakeRequested, {8192, 8}, NoMemory},
        {"a 32-bit product", TakeRequested, {65535, 65535}, NoMemory},
        {"heap exhausted", ExhaustHeap, {}, NoMemory},
        {"close fails",
         CloseFailure,
         {},
         "Chyba pri zatvoren\xA1 s\xA3"
         "boru !"},
        {"pause parameter", BadPauseParameter, {}, "Nespr\xA0vny parameter pre SOUND_PAUSE"},
        {"seek message kept whole", SeekFailure, {}, Seek},
        {"message beyond the buffer", OverlongMessage, {}, "Chyba pri pouzit\xA1 funkcie vsprintf"},
    };
    for (const FatalCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        ErrorScreenKey Host;
        pc::Machine Machine(&Host);
        Requested = Case.Request;
        ASSERT_EQ(Machine.run(Case.Entry, {"zumbrak"}), 0);
        // The message box starts on row 19; each of its lines wraps over as many rows
        // as it needs.
        const size_t Width = Case.Message.size() + 4;
        // Rounds up. The seek message gives 111 columns and so 2 rows: the top border takes rows
        // 18 and 19 counted from 0, the text 20 and 21.
        const int RowsPerLine = int((Width + 79) / 80);
        std::string Middle;
        for (int Y = 18 + RowsPerLine; Y < 18 + 2 * RowsPerLine; Y++) {
            std::string Line = Row(Machine, Y);
            // Row has trimmed the line, so it is padded back to 80; otherwise spaces at a wrap
            // would vanish from the joined text.
            Line.resize(80, ' ');
            Middle += Line;
        }
        while (!Middle.empty() && Middle.back() == ' ') Middle.pop_back();
        EXPECT_EQ(Middle, "\xBA " + Case.Message + " \xBA");
    }
}

int HookedThenFailing(int, char**) {
    // Static because the timer tick goes on reading the notes through SharedState while the error
    // screen is up.
    static int16_t Notes[NoteBufferLength] = {2000, 1800};
    SharedState.NoteBuffer = Notes;
    NoteCount = 2;
    // The old vector has to be saved before SET_VECTOR replaces it, or the way out would have
    // nothing to put back.
    SharedState.OldTimerVector = READ_VECTOR(0x1C);
    SET_VECTOR(0x1C, MUSIC_TICK);
    KEYBOARD_INSTALL();
    TAKE_BLOCK(0, 0);
    return 1;
}

TEST(FatalPaths, MusicPlaysUnderTheScreenAndStopsWithTheProgram) {
    // The key is held back for one second. At about 18 timer ticks a second and a note on every
    // second tick, that makes some nine notes, hence the bound of 8 below.
    ErrorScreenKey Host(KeyCodeEnter, pc::cost::ClocksPerSecond);
    pc::Machine Machine(&Host);
    ASSERT_EQ(Machine.run(HookedThenFailing, {"zumbrak"}), 0);
    EXPECT_NE(Machine.vector(0x1C), MUSIC_TICK);
    EXPECT_EQ(Machine.vector(0x09), pc::Bios::keyboard_interrupt);
    // Bits 0 and 1 of port 61h gate the timer channel and the speaker; both clear means silence.
    EXPECT_EQ(Machine.pit.port61() & 3, 0);
    int Notes = 0;
    for (const pc::SpeakerEvent& Event : Machine.speaker_log()) Notes += Event.hertz != 0;
    EXPECT_GE(Notes, 8); // one every second tick while the screen waits for the key
    // The note pointer and count live in globals that outlast this machine, so they are cleared
    // for the tests that follow.
    RESET_GAME_STATE();
}

} // namespace
