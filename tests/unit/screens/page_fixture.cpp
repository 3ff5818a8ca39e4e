/*
 * Gives the page tests a scripted keyboard, an archive of flat colours, a font that can be decoded
 * from pixels, and the program's starting state. The machine asks the script for its next deadline
 * and yields to it, and the script then presses keys or runs a test's action at that virtual time.
 * Each kind of resource has its own fill colour, so one pixel tells which was drawn, and READ_TEXT
 * reverses the code that CodedFont puts into its glyphs. PageTest constructs the script and
 * archive before the machine and the program state after it, and they are destroyed in reverse.
 */
#include "page_fixture.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "base/directory.h"
#include "base/guard.h"
#include "graphics/blitter.h"
#include "machine/keyboard.h"
#include "machine/vga.h"
#include "main.h"
#include "pc/keys.h"

namespace fixture {

double MILLISECONDS(uint64_t Clocks) {
    return Clocks * 1000.0 / pc::cost::ClocksPerSecond;
}
uint64_t CLOCKS(double Milliseconds) {
    return uint64_t(Milliseconds * pc::cost::ClocksPerSecond / 1000.0);
}

// Only single characters are raised to upper case, so "x" finds "X" while longer names must match
// the table exactly. The cast keeps a negative char out of toupper, where it would be undefined.
pc::KeyCode KEY(const std::string& Name) {
    std::string Key = Name;
    if (Key.size() == 1) Key[0] = char(std::toupper(static_cast<unsigned char>(Key[0])));
    if (std::optional<pc::KeyCode> Found = pc::find_key(Key)) return *Found;
    throw std::invalid_argument("no key named " + Name);
}

// Inserts in time order among the events still to come. The search starts at Next, so events
// already carried out stay where they are, and upper_bound puts a new event behind those of the
// same clock, so equal times run in the order they were scheduled.
void ScriptHost::at(double Milliseconds, Action Do) {
    Event New{Base + CLOCKS(Milliseconds), std::move(Do)};
    auto Place = std::upper_bound(Events.begin() + Next, Events.end(), New.Clock,
                                  [](uint64_t Clock, const Event& E) { return Clock < E.Clock; });
    Events.insert(Place, std::move(New));
}

void ScriptHost::press(double Milliseconds, const std::string& Key) {
    // The name is looked up when the key is scheduled, so a wrong one throws at the test's own
    // call and not in the middle of a page.
    pc::KeyCode Code = KEY(Key);
    at(Milliseconds, [Code](pc::Machine& M) { M.keyboard.press(Code); });
}

void ScriptHost::release(double Milliseconds, const std::string& Key) {
    pc::KeyCode Code = KEY(Key);
    at(Milliseconds, [Code](pc::Machine& M) { M.keyboard.release(Code); });
}

void ScriptHost::tap(double Milliseconds, const std::string& Key) {
    hold(Milliseconds, Key, 60);
}

void ScriptHost::hold(double Milliseconds, const std::string& Key, double Duration) {
    press(Milliseconds, Key);
    release(Milliseconds + Duration, Key);
}

// For "Ab" at 1000, LShift goes down at 990, A is held from 1000 to 1060, LShift comes up at 1070,
// b follows at 1150 and 1300 is returned. The shift is thus up again before the next character.
double ScriptHost::type(double Milliseconds, const std::string& Text) {
    for (char C : Text) {
        std::string Key = C == ' ' ? "Space" : std::string(1, C);
        bool Capital = C >= 'A' && C <= 'Z';
        if (Capital) press(Milliseconds - 10, "LShift");
        tap(Milliseconds, Key);
        if (Capital) release(Milliseconds + 70, "LShift");
        Milliseconds += 150;
    }
    return Milliseconds;
}

double ScriptHost::since_start(const pc::Machine& Machine) const {
    return MILLISECONDS(Machine.clock() - Base);
}

// With no event left the deadline is the largest clock value, so the script asks for no further
// wake-up.
uint64_t ScriptHost::deadline() const {
    return Next < Events.size() ? Events[Next].Clock : UINT64_MAX;
}

void ScriptHost::yield(pc::Machine& Machine) {
    while (Next < Events.size() && Events[Next].Clock <= Machine.clock()) {
        // The action is copied and Next moved on before the call, because an action may itself
        // call at(), which can reallocate Events and inserts from Next onward.
        Action Do = Events[Next].Do;
        Next++;
        Do(Machine);
    }
    // The probe comes after the due actions, so it sees their effects.
    if (Probe) Probe(Machine);
}

namespace {

// The more specific names are tested first: speed.atr would otherwise fall through to the normal
// menu colour.
uint8_t PATTERN_COLOUR(const std::string& Name) {
    if (Name.starts_with("top10.")) return Name.ends_with(".set") ? TypedColour : TableColour;
    if (Name == "speed.atr") return SpeedColour;
    return Name.ends_with(".set") ? MenuSelectedColour : MenuNormalColour;
}

std::string RESOURCE_BYTES(const std::string& Name, uint32_t Size) {
    std::string Bytes(Size, '\0');
    if (Name.ends_with(".rgb")) {
        std::fill(Bytes.begin(), Bytes.end(), char(PaletteGrey));
        if (Name.ends_with("menu.rgb"))
            std::fill(Bytes.begin() + 90, Bytes.begin() + 96, char(PaletteArrow));
    } else if (Name.ends_with(".bck") || Name.ends_with(".set") || Name.ends_with(".atr")) {
        std::fill(Bytes.begin(), Bytes.end(), char(PATTERN_COLOUR(Name)));
    } else if (Name.starts_with("help") && Name.ends_with(".pic")) {
        // The frame's name is picked out first because its sixth character is no digit. For
        // "help01.pic" that character is '1', which gives colour 11. Names that match no branch
        // stay zero.
        uint8_t Colour = Name == "helphelp.pic" ? HelpFrameColour : HelpPageColour[Name[5] - '0'];
        std::fill(Bytes.begin(), Bytes.end(), char(Colour));
    }
    return Bytes;
}

} // namespace

TestArchive::TestArchive() {
    static int Serial = 0;
    Before = std::filesystem::current_path();
    // The process id and a serial number keep test processes running side by side, and fixtures
    // within one process, out of each other's directories. A leftover of the same name is removed
    // first.
    Dir = std::filesystem::temp_directory_path() /
          ("zumbrak-pages-" + std::to_string(getpid()) + "-" + std::to_string(Serial++));
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    std::filesystem::current_path(Dir);
    std::string Archive;
    for (const ::ArchiveEntry& Entry : ::ArchiveDirectory) {
        // Resources are joined in directory order with nothing between them, so a wrong length
        // would shift all that follow. An entry of size 0 is given a whole plane.
        uint32_t Size = Entry.Size ? Entry.Size : PlaneBytes;
        Archive += RESOURCE_BYTES(Entry.Name, Size);
    }
    write("zumbrak.bin", Archive);
}

TestArchive::~TestArchive() {
    // The old directory is restored first, so that the one being removed is no longer the current
    // one.
    std::filesystem::current_path(Before);
    std::filesystem::remove_all(Dir);
}

// A missing file reads as "", the same as an empty one; exists() tells them apart.
std::string TestArchive::read(const std::string& Name) const {
    std::ifstream In(Dir / Name, std::ios::binary);
    std::ostringstream Out;
    Out << In.rdbuf();
    return Out.str();
}

void TestArchive::write(const std::string& Name, const std::string& Bytes) const {
    std::ofstream Out(Dir / Name, std::ios::binary);
    Out << Bytes;
}

bool TestArchive::exists(const std::string& Name) const {
    return std::filesystem::exists(Dir / Name);
}

CodedFont::CodedFont(int16_t Width) : Pixels(size_t(GlyphCount) * Width * 11, 0) {
    for (int16_t Glyph = 0; Glyph < GlyphCount; Glyph++) {
        uint8_t* P = Pixels.data() + size_t(Glyph) * Width * 11;
        Frames[Glyph] = AniFrame{Width, 11, P};
        // Narrower glyphs have no middle column for the code, so they are solid blocks that
        // READ_TEXT cannot decode.
        if (Width < 3) {
            std::fill(P, P + Width * 11, 1);
            continue;
        }
        for (int C = 0; C < Width; C++) P[10 * Width + C] = 1;
        // Rows 0 to 5 of the middle column hold the index, lowest bit on top: glyph 5 has ink in
        // rows 0 and 2.
        for (int Bit = 0; Bit < 6; Bit++) {
            if (Glyph & (1 << Bit)) P[Bit * Width + 1] = 1;
        }
    }
}

namespace {

// Follows the glyph order of the font: 27 is 'B', 53 is '1' and 62 is '_'.
char GLYPH_CHARACTER(int Index) {
    if (Index < 26) return char('a' + Index);
    if (Index < 52) return char('A' + Index - 26);
    if (Index < 62) return char('0' + Index - 52);
    return '_';
}

bool GLYPH_AT(const uint8_t* Plane, int X, int Y) {
    // The first test keeps the lookup from running on into the next row.
    return X + 2 < PlaneWidth && Plane[(Y + 10) * PlaneWidth + X] &&
           Plane[(Y + 10) * PlaneWidth + X + 2];
}

} // namespace

// A glyph advances 4 pixels, its 3 columns and a gap, and a space advances 6. A space counts only
// if its area is one flat value and a glyph follows, so trailing spaces are dropped and two in a
// row end the text. "a b" at 100 is read at 100, 104 and 110.
std::string READ_TEXT(const uint8_t* Plane, int X, int Y) {
    std::string Text;
    for (;;) {
        if (GLYPH_AT(Plane, X, Y)) {
            int Index = 0;
            for (int Bit = 0; Bit < 6; Bit++) {
                if (Plane[(Y + Bit) * PlaneWidth + X + 1]) Index |= 1 << Bit;
            }
            Text += GLYPH_CHARACTER(Index);
            X += 4;
        } else if (GLYPH_AT(Plane, X + 6, Y) &&
                   PLAIN(Plane, X, Y, 6, 11, Plane[Y * PlaneWidth + X])) {
            Text += ' ';
            X += 6;
        } else {
            return Text;
        }
    }
}

// Does no clipping: the rectangle must lie within the plane.
bool PLAIN(const uint8_t* Plane, int X, int Y, int Width, int Height, uint8_t Value) {
    for (int Row = Y; Row < Y + Height; Row++) {
        for (int Column = X; Column < X + Width; Column++) {
            if (Plane[Row * PlaneWidth + Column] != Value) return false;
        }
    }
    return true;
}

ProgramState::ProgramState() {
    RESET_GAME_STATE();
    KEYBOARD_INSTALL();
    // Allocation fills in the three pointers, so it has to precede the registration of the
    // buffers.
    ALLOC_FRAME_BUFFERS(Background, Work, Palette);
    SET_FRAME_BUFFERS(Background, Work);
    SET_VIDEO_MODE(0x13);
    SET_CLIP_RECT(0, 0, 320, 200);
}

ProgramState::~ProgramState() {
    KEYBOARD_REMOVE();
    FREE_BLOCK(Background);
    FREE_BLOCK(Work);
    FREE_BLOCK(Palette);
}

} // namespace fixture
