// "/prg": the header of every frame and a coloured block per pixel on the 80 x 50 screen.
#include "resources/animation_review.h"

#include "support/scratch_fixture.h"

namespace {

using scratch::Watcher;

// Captures the screen just before each clear, that is with a whole frame on it.
class FrameCapture : public pc::Host {
  public:
    // An empty top row arms the capture, and the next look with a header starts a new entry. Later
    // looks overwrite that entry until the row is empty again, so it ends up holding the last
    // state seen. Without a look at an empty row between them, two frames would merge into one
    // entry.
    void yield(pc::Machine& Machine) override {
        std::string Header = Watcher::ROW(Machine, 0);
        if (Header.empty()) {
            Armed = true;
            return;
        }
        if (!Armed && !Frames.empty()) {
            Frames.back() = Snapshot(Machine);
            return;
        }
        Frames.push_back(Snapshot(Machine));
        Armed = false;
    }
    struct Screen {
        std::string Header;
        std::vector<uint16_t> Cells; // rows 1 and 2, 80 each
    };
    std::vector<Screen> Frames;

  private:
    // Row 1 is stored first, so the cell at column X of row Y lands at index (Y - 1) * 80 + X.
    static Screen Snapshot(const pc::Machine& Machine) {
        Screen Shot{Watcher::ROW(Machine, 0), {}};
        for (int Y = 1; Y < 3; Y++)
            for (int X = 0; X < 80; X++) Shot.Cells.push_back(Machine.vga.cell(X, Y));
        return Shot;
    }
    bool Armed = true;
};

// Pixels run row by row, three to a row here. 17 and 200 lie beyond the 16 text colours and test
// the reduction to the low four bits.
uint8_t PixelsA[] = {0, 17, 200, 15, 7, 8};
uint8_t PixelsB[] = {9};
AniFrame FramesA[] = {{3, 2, PixelsA}};
AniFrame FramesB[] = {{1, 1, PixelsB}, {1, 1, PixelsB}};

// The other slots stay zeroed, with no frames. Returning 1 lets the test tell that the inspection
// came back normally.
int Inspect(int, char**) {
    AniObject Set[AniSetSize] = {};
    Set[0] = {FramesA, 1};
    Set[13] = {FramesB, 2};
    INSPECT_ANIMATIONS(Set);
    return 1;
}

TEST(Inspect, ShowsEachFrameUnderItsHeaderInTextColours) {
    FrameCapture Host;
    pc::Machine Machine(&Host);
    ASSERT_EQ(Machine.run(Inspect, {"zumbrak"}), 1);
    // One frame from slot 0 and two from slot 13; the empty slots add no screen.
    ASSERT_EQ(Host.Frames.size(), 3u);
    EXPECT_EQ(Host.Frames[0].Header,
              "Object: 00 of 14 | Frame: 000 of 001 | Resolution: 003 x 002");
    EXPECT_EQ(Host.Frames[2].Header,
              "Object: 13 of 14 | Frame: 001 of 002 | Resolution: 001 x 001");
    const std::vector<uint16_t>& Cells = Host.Frames[0].Cells;
    // The low four bits of each pixel: 17 is 0x11 and gives 1, 200 is 0xC8 and gives 8.
    const int Colours[] = {0, 1, 8, 15, 7, 8};
    for (int I = 0; I < 6; I++) {
        // Pixel 4 of the three-wide frame is row 1, column 1, hence index 81.
        uint16_t Cell = Cells[(I / 3) * 80 + I % 3];
        EXPECT_EQ(Cell & 0xFF, 0xDB) << I;
        EXPECT_EQ((Cell >> 8) & 0x0F, Colours[I]) << I;
    }
    // The cell just right of the frame must stay blank.
    EXPECT_EQ(Cells[3] & 0xFF, ' ');
    EXPECT_EQ(Machine.display().rows, 50);
    EXPECT_FALSE(Machine.display().blink);
    EXPECT_EQ(Watcher::ROW(Machine, 0), "");
}

} // namespace
