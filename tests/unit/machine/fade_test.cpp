/*
 * Runs the palette fades on a simulated machine and checks them from two sides: the colours left
 * in the DAC, and the port writes that brought them there. Palettes hold 8-bit components and the
 * DAC 6-bit ones, so comparisons drop the two low bits. How often a fade loads the DAC follows
 * from a flag that flips with the moving components; RuleLoads computes that count independently.
 * Port recording has to be on before a fade whose loads are counted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "machine/fade.h"
#include "machine/vga.h"
#include "main.h"
#include "pc/machine.h"

namespace {

// Dividing by 1000.0 keeps the fraction that an integer division would lose.
constexpr double ClocksPerMs = pc::cost::ClocksPerSecond / 1000.0;

// Googletest builds a new fixture for each test, so each starts with its own machine and an empty
// port log.
class Fade : public ::testing::Test {
  protected:
    void SetUp() override { RESET_GAME_STATE(); }
    // Loads of the whole DAC: each begins with index 0 on port 3C8h.
    int Loads() const {
        int Count = 0;
        for (const pc::PortRecord& Record : Machine.ports()) {
            // Entries 1 to 255 also write their index to this port, so the value 0 is what marks
            // the start of a load.
            Count += Record.write && Record.port == 0x3C8 && Record.value == 0;
        }
        return Count;
    }
    // A failed ASSERT leaves this helper but not the test that called it.
    void ExpectDac(const uint8_t* Target) const {
        for (int I = 0; I < 256; I++) {
            for (int C = 0; C < 3; C++) {
                // 255 becomes 63, and 0 to 3 all become 0.
                ASSERT_EQ(Machine.vga.dac()[I][C], Target[3 * I + C] >> 2) << I << "," << C;
            }
        }
    }

    pc::Machine Machine;
};

TEST_F(Fade, DacColourWritesTheIndexThenSixBitComponents) {
    Machine.record_ports(true);
    SET_DAC_COLOUR(5, 255, 128, 3);
    const std::vector<pc::PortRecord>& Log = Machine.ports();
    // Exactly four accesses: one index and three components, with no reads or waits on a port
    // between them.
    ASSERT_EQ(Log.size(), 4u);
    const uint16_t Ports[] = {0x3C8, 0x3C9, 0x3C9, 0x3C9};
    const uint8_t Values[] = {5, 63, 32, 0};
    for (int I = 0; I < 4; I++) {
        EXPECT_TRUE(Log[I].write);
        EXPECT_EQ(Log[I].port, Ports[I]);
        EXPECT_EQ(Log[I].value, Values[I]);
    }
    EXPECT_EQ(Machine.vga.dac()[5][0], 63);
    EXPECT_EQ(Machine.vga.dac()[5][1], 32);
    EXPECT_EQ(Machine.vga.dac()[5][2], 0);
}

TEST_F(Fade, BlackOutClearsEveryEntry) {
    BLACK_OUT_PALETTE();
    const std::vector<uint8_t> Black(PaletteBytes, 0);
    ExpectDac(Black.data());
}

TEST_F(Fade, FadeInOfBlackLoadsTheDacOnEverySecondStep) {
    const std::vector<uint8_t> Black(PaletteBytes, 0);
    // Gives the fade a colour to overwrite. It comes before recording starts, or its index write
    // would add one to the 128 * 256 below.
    SET_DAC_COLOUR(7, 200, 200, 200);
    Machine.record_ports(true);
    FADE_IN(Black.data(), 0);
    // With black as start and target no component moves, so the flag flips once a step: on at step
    // 1, off at step 2. Of 256 steps, 128 load.
    EXPECT_EQ(Loads(), 128);
    // Each load writes all 256 entries: steps 1, 3, 5, ... and never a partial one.
    int IndexWrites = 0;
    for (const pc::PortRecord& Record : Machine.ports()) IndexWrites += Record.port == 0x3C8;
    EXPECT_EQ(IndexWrites, 128 * 256);
    ExpectDac(Black.data());
}

TEST_F(Fade, DimFadeOutStopsAtTheDimLevel) {
    std::vector<uint8_t> Palette(PaletteBytes, 80);
    // Raises the middle component of each entry above the dim level of 100; the others stay below
    // it at 80.
    for (int I = 1; I < PaletteBytes; I += 3) Palette[I] = 200;
    FADE_OUT(Palette.data(), 1);
    for (int I = 0; I < 256; I++) {
        // 80 is under the limit and stays, giving 80 >> 2 = 20. 200 is cut to 100, giving 25.
        EXPECT_EQ(Machine.vga.dac()[I][0], 20);
        EXPECT_EQ(Machine.vga.dac()[I][1], 25);
        EXPECT_EQ(Machine.vga.dac()[I][2], 20);
    }
}

// The DAC loads of a fade by its rule: the flag flips once a step and once for every
// component that moves, and a component moves on the first steps, as many as its gap.
int RuleLoads(const uint8_t* From, const uint8_t* To) {
    bool Flag = false;
    int Loads = 0;
    // The largest gap is 255, so nothing moves on step 256, yet it still flips the flag.
    for (int Step = 1; Step <= 256; Step++) {
        int Moved = 0;
        for (int I = 0; I < PaletteBytes; I++) Moved += std::abs(To[I] - From[I]) >= Step;
        // Just the parity of the flips counts: an even number of moves plus the step's own flip
        // changes the flag. If a single component has a gap of 3, steps 1 to 3 flip twice and load
        // nothing; from step 4 the flag alternates, which makes 127 loads.
        if ((Moved + 1) % 2 == 1) Flag = !Flag;
        Loads += Flag;
    }
    return Loads;
}

TEST_F(Fade, EveryFadeEndsOnItsTargetAndGivesItsCopyBack) {
    std::vector<uint8_t> Palette(PaletteBytes);
    for (int I = 0; I < PaletteBytes; I++) Palette[I] = uint8_t((I * 37 + I / 7) % 256);
    // Forces both ends of the range, so one component has the full gap of 255 to black and another
    // has none.
    Palette[0] = 255;
    Palette[1] = 0;
    std::vector<uint8_t> Dimmed(PaletteBytes), Black(PaletteBytes, 0);
    // The dim level caps components at 100 and does not scale them.
    for (int I = 0; I < PaletteBytes; I++) Dimmed[I] = std::min<uint8_t>(Palette[I], 100);
    struct Case {
        const char* Name;
        uint8_t How, Dim;
        const uint8_t *From, *Target;
    };
    const Case Cases[] = {
        {"in from black", 0, 0, Black.data(), Palette.data()},
        {"out to black", 1, 0, Palette.data(), Black.data()},
        {"in from dim", 0, 1, Dimmed.data(), Palette.data()},
        {"out to dim", 1, 1, Palette.data(), Dimmed.data()},
    };
    // Free memory before the first fade; an equal figure after each case shows that its working
    // memory was returned.
    uint32_t Free = pc::coreleft();
    for (const Case& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        BLACK_OUT_PALETTE();
        // Loads counts the whole log, so the records of the previous case have to go first.
        Machine.clear_port_log();
        Machine.record_ports(true);
        SHOW_PALETTE(Palette.data(), Case.How, Case.Dim);
        Machine.record_ports(false);
        ExpectDac(Case.Target);
        EXPECT_EQ(Loads(), RuleLoads(Case.From, Case.Target));
        EXPECT_EQ(pc::coreleft(), Free);
    }
}

TEST_F(Fade, FadeInFromDimOfADimPaletteMovesNothingYetRunsEveryStep) {
    // 100 equals the dim level, so start and target are the same and the gaps are all 0.
    std::vector<uint8_t> Palette(PaletteBytes, 100);
    Machine.record_ports(true);
    FADE_IN(Palette.data(), 1);
    EXPECT_EQ(Loads(), 128);
    ExpectDac(Palette.data());
}

// A full fade of a page's palette lasts about half a second of the machine's time.
TEST_F(Fade, FullFadeLastsAboutHalfASecond) {
    std::vector<uint8_t> Palette(PaletteBytes);
    // Gaps of 0 to 255 in equal shares, so components keep finishing throughout the fade.
    for (int I = 0; I < PaletteBytes; I++) Palette[I] = uint8_t(I % 256);
    uint64_t Start = Machine.clock();
    FADE_IN(Palette.data(), 0);
    double In = (Machine.clock() - Start) / ClocksPerMs;
    Start = Machine.clock();
    FADE_OUT(Palette.data(), 0);
    double Out = (Machine.clock() - Start) / ClocksPerMs;
    // Puts the measured times into the test report, also when the wide limits below are met.
    RecordProperty("fade_in_ms", std::to_string(In));
    RecordProperty("fade_out_ms", std::to_string(Out));
    EXPECT_GT(In, 400);
    EXPECT_LT(In, 600);
    EXPECT_GT(Out, 400);
    EXPECT_LT(Out, 600);
}

} // namespace
