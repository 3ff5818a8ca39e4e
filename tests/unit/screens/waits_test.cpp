// The pages' waits at game speeds 0, 20 and 40, with the music on the timer tick. A wait
// ends when its time has passed on the timer; a tick's game-speed wait that falls into it
// is part of that time, and one that is still running then ends it as the handler returns.
#include <gtest/gtest.h>

#include <vector>

#include "machine/keyboard.h"
#include "machine/music.h"
#include "machine/timing.h"
#include "page_fixture.h"
#include "screens/help.h"
#include "screens/menu.h"
#include "screens/pages.h"
#include "screens/speed.h"

namespace {

constexpr uint64_t Tick = pc::cost::ClocksPerTick;

// Where a wait begun at Start ends at game speed Speed: when its time is up, or when the
// tick handler still running then returns.
uint64_t WAIT_END(uint64_t Start, double Milliseconds, int16_t Speed) {
    uint64_t End = Start + fixture::CLOCKS(Milliseconds);
    uint64_t HandlerEnd = End / Tick * Tick + fixture::CLOCKS(Speed);
    return HandlerEnd > End ? HandlerEnd : End;
}

// How long after the end WAIT_END gives Seen comes, leaving out the handlers of ticks
// that fell in between: the main-flow work that follows the wait.
double MAIN_FLOW_AFTER(uint64_t Start, uint64_t Seen, double Milliseconds, int16_t Speed) {
    uint64_t End = WAIT_END(Start, Milliseconds, Speed);
    if (Seen < End) return fixture::MILLISECONDS(Seen) - fixture::MILLISECONDS(End);
    uint64_t Ticks = Seen / Tick - End / Tick;
    return fixture::MILLISECONDS(Seen - End - Ticks * fixture::CLOCKS(Speed));
}

// What the pages show at one game speed: Down held 2 s in the main menu moves it once at
// once and again after each pulse of 256 steps of 3 ms (0.79 s at 0; at 20 twelve steps
// fit between two ticks, 1.17 s; at 40 five, 2.8 s). The speed page's pass of 50 ms
// keeps to about 20 a second at 0 and to one a tick at 20 and 40.
struct Figures {
    int16_t Speed;
    int MovesInTwoSeconds;
};

constexpr Figures Table[] = {{0, 3}, {20, 2}, {40, 1}};

class Waits : public fixture::PageTest, public testing::WithParamInterface<Figures> {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        Notes.assign(NoteBufferLength, 0);
        SharedState.NoteBuffer = Notes.data();
        GameSpeed = GetParam().Speed;
        SharedState.OldTimerVector = READ_VECTOR(0x1C);
        SET_VECTOR(0x1C, MUSIC_TICK);
        Machine.record_ports(true);
    }
    void TearDown() override {
        SET_VECTOR(0x1C, SharedState.OldTimerVector);
        SharedState.NoteBuffer = nullptr;
        SharedState.OldTimerVector = nullptr;
        GameSpeed = 0;
    }
    // Clocks of the writes of one value to a port; every value when Value is negative.
    std::vector<uint64_t> WRITES(uint16_t Port, int Value = -1) const {
        std::vector<uint64_t> Clocks;
        for (const pc::PortRecord& R : Machine.ports())
            if (R.write && R.port == Port && (Value < 0 || R.value == Value))
                Clocks.push_back(R.clock);
        return Clocks;
    }
    std::vector<int16_t> Notes;
};

TEST_P(Waits, LogoShowsForItsTimeOrUntilTheTickRunningThenEnds) {
    LOGO_PAGE(State.Palette);
    // The wait lies in the one long gap between two colour writes: the fades'.
    std::vector<uint64_t> Dac = WRITES(0x3C9);
    size_t Gap = 1;
    for (size_t I = 1; I < Dac.size(); I++)
        if (Dac[I] - Dac[I - 1] > Dac[Gap] - Dac[Gap - 1]) Gap = I;
    uint64_t End = Dac[Gap - 1] + fixture::CLOCKS(2500);
    uint64_t TickBefore = End / Tick * Tick;
    uint64_t HandlerEnd = TickBefore + fixture::CLOCKS(GetParam().Speed);
    if (HandlerEnd > End) End = HandlerEnd;
    EXPECT_NEAR(fixture::MILLISECONDS(Dac[Gap]), fixture::MILLISECONDS(End), 0.02);
}

TEST_P(Waits, HeldArrowMovesTheMenuEachTimeItsPulseRunsOut) {
    Host.hold(800, "GreyDown", 2000);
    Host.tap(3000, "Space");
    EXPECT_EQ(MAIN_MENU(State.Palette, Font.object()), GetParam().MovesInTwoSeconds);
    // Held long: two whole pulses, each 256 steps that write the colour (index 31 to 3C8h,
    // three components to 3C9h), wait 3 ms and read the flag, then a write of black.
    Host.start(Machine);
    Machine.clear_port_log();
    Host.hold(800, "GreyDown", 8000);
    Host.tap(9000, "Space");
    MAIN_MENU(State.Palette, Font.object());
    std::vector<uint64_t> Index, Last; // each write of 31 to 3C8h, its last write to 3C9h
    const std::vector<pc::PortRecord>& Ports = Machine.ports();
    for (size_t I = 0; I < Ports.size(); I++) {
        if (!Ports[I].write || Ports[I].port != 0x3C8 || Ports[I].value != 31) continue;
        if (I + 4 < Ports.size() && Ports[I + 4].port == 0x3C8 && Ports[I + 4].value == 32)
            continue; // a fade's
        Index.push_back(Ports[I].clock);
        Last.push_back(Ports[I + 3].clock);
    }
    ASSERT_GE(Index.size(), 2u * 257);
    for (size_t I = 0; I + 1 < 2 * 257; I++) {
        if (I % 257 == 256) continue; // the black, then the move to the next entry
        double After = MAIN_FLOW_AFTER(Last[I], Index[I + 1], 3, GetParam().Speed);
        ASSERT_GE(After, 0) << I;
        ASSERT_LT(After, 0.2) << I << " the flag's read";
    }
}

TEST_P(Waits, HeldRightRaisesTheSpeedOncePerPass) {
    // After the page's fade-in, which the tick's wait slows down as it slows all work.
    Host.hold(3000, "GreyRight", 1000);
    Host.tap(4500, "Space");
    SPEED_PAGE(State.Palette, Font.object());
    EXPECT_GE(GameSpeed - GetParam().Speed, 18);
    EXPECT_LE(GameSpeed - GetParam().Speed, 20);
}

TEST_P(Waits, HelpPageRevealWaitsTenMillisecondsAStep) {
    // Step s of the reveal draws the tiles from the top-left one at (0, 0) to the
    // bottom-right one at (280, 160), each s pixels square, then waits.
    std::vector<uint64_t> Drawn(41), Begun(41);
    bool FrameShown = false;
    Host.probe([&](pc::Machine& M) {
        const uint8_t* Plane = M.vga.plane();
        if (Plane[199 * 320 + 319] == fixture::HelpFrameColour) FrameShown = true;
        if (!FrameShown) return;
        for (int S = 1; S <= 40; S++) {
            if (!Begun[S] && Plane[(S - 1) * 320 + S - 1] == fixture::HelpPageColour[0])
                Begun[S] = M.clock();
            if (!Drawn[S] && Plane[(159 + S) * 320 + 279 + S] == fixture::HelpPageColour[0])
                Drawn[S] = M.clock();
        }
    });
    Host.tap(4000, "Esc");
    HELP_PAGES(State.Palette);
    Host.probe(nullptr);
    for (int S = 1; S < 40; S++) {
        double After = MAIN_FLOW_AFTER(Drawn[S], Begun[S + 1], 10, GetParam().Speed);
        ASSERT_GE(After, 0) << S;
        ASSERT_LT(After, 0.1) << S;
    }
}

INSTANTIATE_TEST_SUITE_P(GameSpeeds, Waits, testing::ValuesIn(Table),
                         [](const testing::TestParamInfo<Figures>& Info) {
                             return "Speed" + std::to_string(Info.param.Speed);
                         });

} // namespace
