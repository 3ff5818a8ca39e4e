// The speaker through PIT channel 2 and port 61h, as the runtime's sound() drives it.
#include <gtest/gtest.h>

#include <cstdio>

#include "pc/machine.h"

namespace {

// Formats the newest log entry to one decimal. The log must not be empty, which is why the caller
// asserts its size first.
std::string heard(const pc::Machine& m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", m.speaker_log().back().hertz);
    return text;
}

// The divisor is about 1,193,180 / hertz and must fit 16 bits: 18 Hz would need 66,287, while 19
// Hz needs 62,798. Zero would divide by zero.
TEST(Speaker, ToneOfEighteenHertzOrLessTouchesNoPort) {
    pc::Machine machine;
    machine.record_ports(true);
    pc::sound(18);
    pc::sound(0);
    EXPECT_TRUE(machine.ports().empty());
    EXPECT_TRUE(machine.speaker_log().empty());
}

// The fraction of the divisor is cut off, so the tone heard can lie above the one asked for:
// 21,250 Hz gives 56.1, and divisor 56 sounds at 21,306.8 Hz.
TEST(Speaker, DivisorsAndTheFrequenciesHeard) {
    struct Case {
        unsigned hertz;
        uint16_t divisor;
        const char* heard;
    } cases[] = {
        {19, 62798, "19.0"}, {440, 2711, "440.1"}, {1000, 1193, "1000.2"}, {21250, 56, "21306.8"}};
    for (const Case& c : cases) {
        pc::Machine machine;
        pc::sound(c.hertz);
        EXPECT_EQ(machine.pit.speaker_divisor(), c.divisor) << c.hertz;
        ASSERT_EQ(machine.speaker_log().size(), 1u) << c.hertz;
        EXPECT_EQ(heard(machine), c.heard) << c.hertz;
    }
}

TEST(Speaker, ModeByteOnlyWhenTheSpeakerWasOffAndSilenceOnNosound) {
    pc::Machine machine;
    machine.record_ports(true);
    pc::sound(1000);
    int control_writes = 0;
    for (const pc::PortRecord& r : machine.ports()) control_writes += r.write && r.port == 0x43;
    EXPECT_EQ(control_writes, 1);
    // Empties the log so that the loop below sees only the second tone's writes.
    machine.clear_port_log();
    pc::sound(2000);
    for (const pc::PortRecord& r : machine.ports()) EXPECT_NE(r.port, 0x43);
    pc::nosound();
    // Two tones and the silence, which is logged as 0 Hz.
    ASSERT_EQ(machine.speaker_log().size(), 3u);
    EXPECT_EQ(machine.speaker_log()[2].hertz, 0.0);
    // Bit 0 gates PIT channel 2 and bit 1 lets its output through to the speaker.
    EXPECT_EQ(machine.pit.port61() & 3, 0);
}

TEST(Speaker, TheKeyboardAcknowledgePulseChangesNothingHeard) {
    pc::Machine machine;
    pc::sound(500);
    uint8_t p = pc::inp(0x61);
    // Keyboard handlers pulse bit 7 of the port that also holds the speaker's two bits; those stay
    // the same, so no second entry may appear.
    pc::outp(0x61, uint8_t(p | 0x80));
    pc::outp(0x61, p);
    EXPECT_EQ(machine.speaker_log().size(), 1u);
}

} // namespace
