// The console driven by a little program of bytes: text modes, windows, cursor moves,
// attributes, formatted prints of text, numbers and percentages, the error box and
// formatting into buffers of every size. The cursor never leaves its window, and a
// formatted buffer always ends within itself.
#include <cstring>
#include <string>

#include "base/guard.h"
#include "machine/console.h"
#include "main.h"
#include "pc/machine.h"
#include "shell/error_screen.h"
#include "support.h"

namespace {

// The program entry takes only argc and argv, so the input reaches it through these two, set
// before each run. The bytes stay the fuzzer's and are valid only during that call.
const uint8_t* Input;
size_t InputSize;

// Reading past the end gives 0, so an operation cut short by the end of the input still runs, with
// zeros for its missing operands.
struct Reader {
    size_t At = 0;
    bool MORE() const { return At < InputSize; }
    uint8_t BYTE() { return At < InputSize ? Input[At++] : 0; }
    // The first byte is the length, and the text ends early if the input does. Zero bytes become
    // spaces, since c_str() would otherwise end there: 3, 'a', 0, 'b' gives "a b".
    std::string TEXT() {
        size_t Length = BYTE();
        std::string Text;
        while (Text.size() < Length && MORE()) {
            char C = char(BYTE());
            Text += C == 0 ? ' ' : C;
        }
        return Text;
    }
};

// Positions count from 1 and are relative to the window, not the screen.
void CHECK_CURSOR(int Width, int Height) {
    int Column = CONSOLE_COLUMN(), Row = CONSOLE_ROW();
    if (Column < 1 || Column > Width || Row < 1 || Row > Height)
        fuzz::FAULT("the cursor left its window");
}

int CONSOLE_PROGRAM(int, char**) {
    RESET_GAME_STATE();
    Reader In;
    // The test's own model of the window's size; Rows is the height of the whole screen, which
    // later windows are checked against.
    int Width = 80, Height = 25, Rows = 25;
    for (int Step = 0; In.MORE() && Step < 400; Step++) {
        switch (In.BYTE() % 11) {
        case 0: {
            bool Tall = In.BYTE() & 1;
            CONSOLE_TEXT_MODE(Tall ? 64 : 3);
            Rows = Tall ? 50 : 25;
            Width = 80;
            Height = Rows;
            break;
        }
        case 1: {
            int Left = In.BYTE() % 90, Top = In.BYTE() % 60, Right = In.BYTE() % 90,
                Bottom = In.BYTE() % 60;
            CONSOLE_WINDOW(Left, Top, Right, Bottom);
            // The model changes only for a window that fits the screen; after any other, the
            // cursor is still held to the former size. Columns 10 to 20 give a width of 11.
            if (Left >= 1 && Top >= 1 && Right <= 80 && Bottom <= Rows && Left <= Right &&
                Top <= Bottom) {
                Width = Right - Left + 1;
                Height = Bottom - Top + 1;
            }
            break;
        }
        case 2: CONSOLE_GOTO(In.BYTE() % 100 - 5, In.BYTE() % 60 - 5); break;
        case 3: CONSOLE_ATTRIBUTE(In.BYTE()); break;
        case 4: CONSOLE_PRINT("%s", In.TEXT().c_str()); break;
        case 5: {
            double Value;
            uint8_t Bytes[sizeof Value];
            // Any bit pattern can come up, so infinities, NaNs and numbers of some 300 digits get
            // printed too.
            for (uint8_t& B : Bytes) B = In.BYTE();
            std::memcpy(&Value, Bytes, sizeof Value);
            CONSOLE_PRINT("%3.1f %% ", Value);
            break;
        }
        case 6: {
            unsigned long Value = 0;
            for (int I = 0; I < 4; I++) Value = Value << 8 | In.BYTE();
            CONSOLE_PRINT("%lu\r\n", Value);
            break;
        }
        case 7: CONSOLE_CLEAR(); break;
        case 8: DRAW_ERROR_BOX(In.TEXT().c_str()); break;
        case 9: {
            // At most 139, so Buffer[Size] exists and can show a write one byte too far.
            size_t Size = In.BYTE() % 140;
            std::string Text = In.TEXT();
            char Buffer[140];
            std::memset(Buffer, 0x55, sizeof Buffer);
            int Written = pc::sprintf(Buffer, Size, "%s (%d)", Text.c_str(), int(Size));
            if (Size > 0 && std::memchr(Buffer, 0, Size) == nullptr)
                fuzz::FAULT("a formatted buffer has no end within itself");
            if (Size < sizeof Buffer && Buffer[Size] != 0x55)
                fuzz::FAULT("formatting wrote behind the buffer");
            // Unlike the standard snprintf, a cut text must not report its full length.
            if (Written >= int(Size)) fuzz::FAULT("formatting claims more than the buffer");
            break;
        }
        case 10: CONSOLE_FOREGROUND(In.BYTE()); break;
        }
        CHECK_CURSOR(Width, Height);
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    Input = Data;
    InputSize = Size;
    pc::Machine Machine;
    Machine.run(CONSOLE_PROGRAM, {"zumbrak"});
    return 0;
}
