// The virtual clock, tick delivery and what a handler's wait takes from the main flow.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "pc/costs.h"
#include "pc/machine.h"

namespace {

using pc::cost::ClocksPerTick;

std::vector<uint64_t> TickClocks;
int Depth = 0, MaxDepth = 0;
unsigned HandlerWait = 0;

void recording_tick() {
    Depth++;
    if (Depth > MaxDepth) MaxDepth = Depth;
    TickClocks.push_back(pc::Machine::current().clock());
    if (HandlerWait) pc::delay(HandlerWait);
    Depth--;
}

struct ClockTest : ::testing::Test {
    void SetUp() override {
        TickClocks.clear();
        Depth = MaxDepth = 0;
        HandlerWait = 0;
        pc::setvect(0x1C, recording_tick);
    }
    pc::Machine machine;
};

uint64_t ms(unsigned n) {
    return pc::ms_to_clocks(n);
}

TEST_F(ClockTest, TicksFallAtExactMultiplesOfTheTickPeriod) {
    while (TickClocks.size() < 5) pc::spend(777);
    for (size_t i = 0; i < TickClocks.size(); i++) {
        EXPECT_EQ(TickClocks[i], (i + 1) * ClocksPerTick);
    }
    EXPECT_EQ(pc::bios_peekl(pc::BiosTickCount), 5u);
}

TEST_F(ClockTest, AWaitLastsItsTimeWhateverTheTickHandlerWaits) {
    // 2 s hold ticks 1 to 36; the 36th falls at 1,977.3 ms, so a handler that waits 50 ms
    // is still running when the time is up, and the wait ends as that handler returns.
    for (unsigned g : {0u, 20u, 50u}) {
        pc::Machine m;
        TickClocks.clear();
        HandlerWait = g;
        pc::setvect(0x1C, recording_tick);
        uint64_t start = m.clock();
        pc::delay(2000);
        uint64_t handler = ms(g) + pc::cost::PortAccess; // its wait and the BIOS's EOI
        ASSERT_EQ(TickClocks.size(), 36u) << g;
        uint64_t last_ends = TickClocks.back() + handler;
        uint64_t expected = start + ms(2000) > last_ends ? start + ms(2000) : last_ends;
        EXPECT_EQ(m.clock(), expected) << g;
        EXPECT_EQ(m.clock() - m.main_clock(), TickClocks.size() * handler) << g;
    }
}

TEST_F(ClockTest, AHandlerLongerThanATickLosesTheTickDueMeanwhileAndNeverNests) {
    HandlerWait = 60;
    while (TickClocks.size() < 4) pc::spend(1000);
    for (size_t i = 1; i < TickClocks.size(); i++) {
        EXPECT_EQ(TickClocks[i] - TickClocks[i - 1], 2 * ClocksPerTick);
    }
    EXPECT_EQ(MaxDepth, 1);
}

volatile int Flag = 0;
void set_flag_on_third_tick() {
    if (pc::bios_peekl(pc::BiosTickCount) == 3) Flag = 1;
}

TEST_F(ClockTest, ABusyWaitOnMemoryAHandlerWritesEnds) {
    Flag = 0;
    pc::setvect(0x1C, set_flag_on_third_tick);
    while (!Flag) pc::spend(pc::cost::SharedRead);
    EXPECT_GE(machine.clock(), 3 * ClocksPerTick);
    EXPECT_LT(machine.clock(), 3 * ClocksPerTick + 2 * pc::cost::SharedRead);
}

TEST_F(ClockTest, DelayIsExact) {
    pc::setvect(0x1C, pc::Machine::ignore_interrupt);
    uint64_t before = machine.clock();
    pc::delay(2500);
    EXPECT_EQ(machine.clock() - before, ms(2500));
}

int exit_with_seven(int, char**) {
    pc::setvect(0x1C, recording_tick);
    pc::sound(440);
    pc::exit(7);
}

int return_three(int, char**) {
    return 3;
}

TEST(ProgramRun, ExitEndsTheProgramWithItsStatusAndPutsTheMachineBack) {
    pc::Machine machine;
    EXPECT_EQ(machine.run(exit_with_seven, {"GAME"}), 7);
    EXPECT_NE(machine.vector(0x1C), recording_tick);
    EXPECT_EQ(machine.pit.speaker_hertz(), 0.0);
    EXPECT_EQ(machine.run(return_three, {"GAME"}), 3);
}

// The pc:: calls act on the newest machine alive, whichever order the machines end in.
TEST(CurrentMachine, IsTheNewestAliveInAnyOrderOfEnding) {
    auto* A = new pc::Machine;
    auto* B = new pc::Machine;
    auto* C = new pc::Machine;
    EXPECT_EQ(&pc::Machine::current(), C);
    delete B; // in the middle
    EXPECT_EQ(&pc::Machine::current(), C);
    delete A; // the oldest, while a newer one lives
    EXPECT_EQ(&pc::Machine::current(), C);
    auto* D = new pc::Machine;
    EXPECT_EQ(&pc::Machine::current(), D);
    delete D;
    EXPECT_EQ(&pc::Machine::current(), C);
    delete C;
    EXPECT_THROW(pc::Machine::current(), std::logic_error);
}

// What a program sees while it makes and ends a machine of its own: the new one while it
// lives, then its own machine again.
std::vector<pc::Machine*> SeenInRun;

int make_and_end_a_machine(int, char**) {
    SeenInRun.push_back(&pc::Machine::current());
    auto* inner = new pc::Machine;
    SeenInRun.push_back(&pc::Machine::current());
    EXPECT_EQ(inner->run(return_three, {"INNER"}), 3);
    SeenInRun.push_back(&pc::Machine::current());
    delete inner;
    SeenInRun.push_back(&pc::Machine::current());
    return 0;
}

// A machine made during an older machine's run joins the machines alive after the newest
// of them, so none drops out when it ends.
TEST(CurrentMachine, AMachineMadeDuringARunLeavesTheOthersInPlace) {
    auto* A = new pc::Machine;
    auto* B = new pc::Machine;
    SeenInRun.clear();
    EXPECT_EQ(A->run(make_and_end_a_machine, {"GAME"}), 0);
    ASSERT_EQ(SeenInRun.size(), 4u);
    EXPECT_EQ(SeenInRun[0], A);
    EXPECT_EQ(SeenInRun[1], SeenInRun[2]); // the inner one, before and after its own run
    EXPECT_NE(SeenInRun[1], A);
    EXPECT_NE(SeenInRun[1], B);
    EXPECT_EQ(SeenInRun[3], A);
    EXPECT_EQ(&pc::Machine::current(), B);
    delete A;
    EXPECT_EQ(&pc::Machine::current(), B);
    delete B;
    EXPECT_THROW(pc::Machine::current(), std::logic_error);
}

} // namespace
