// The runtime's heap, bounded formatting, calendar time and rand.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <vector>

#include "pc/machine.h"

namespace {

using pc::Dos;

// A block costs its size rounded up to 16 bytes plus a 16-byte header.
TEST(Heap, BlocksAreChargedInParagraphsWithAHeaderUntilTheCapacityIsUsed) {
    pc::Machine m;
    // 65,535 bytes cost 65,536 + 16 = 65,552: seven fit into 470,000, the eighth does not.
    std::vector<void*> blocks;
    while (void* b = pc::calloc(65535, 1)) blocks.push_back(b);
    ASSERT_EQ(blocks.size(), 7u);
    EXPECT_EQ(pc::coreleft(), Dos::HeapCapacity - 7 * 65552);
    EXPECT_EQ(pc::coreleft(), 11136u);
    // 11,120 is 695 whole paragraphs, so nothing is rounded and the header makes it 11,136.
    void* last = pc::calloc(1, 11120); // exactly what is left
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(pc::coreleft(), 0u);
    EXPECT_EQ(pc::calloc(1, 1), nullptr);
    pc::free(last);
    for (void* b : blocks) pc::free(b);
    EXPECT_EQ(pc::coreleft(), Dos::HeapCapacity);
    EXPECT_EQ(m.dos.blocks(), 0u);
}

TEST(Heap, RefusesZeroBytesAndOverflowingRequests) {
    pc::Machine m;
    // The last three need care in the arithmetic: SIZE_MAX times 2 overflows the product, SIZE_MAX
    // alone overflows once rounding or the header is added, and the full capacity fits only
    // without its header.
    const size_t requests[][2] = {{0, 10},       {10, 0},       {0, 0},
                                  {SIZE_MAX, 2}, {1, SIZE_MAX}, {Dos::HeapCapacity, 1}};
    for (const auto& r : requests)
        EXPECT_EQ(pc::calloc(r[0], r[1]), nullptr) << r[0] << "x" << r[1];
    EXPECT_EQ(pc::coreleft(), Dos::HeapCapacity);
}

TEST(Heap, FreeMemoryIsTheSameAfterAnyAllocAndFree) {
    pc::Machine m;
    uint32_t start = pc::coreleft();
    void* a = pc::calloc(3, 7);
    void* b = pc::calloc(768, 1);
    void* c = pc::calloc(1, 16);
    // 21 bytes round up to 32 and cost 48 with the header; 768 cost 784 and 16 cost 32.
    EXPECT_EQ(start - pc::coreleft(), 48u + 784 + 32);
    for (size_t i = 0; i < 768; i++) ASSERT_EQ(static_cast<uint8_t*>(b)[i], 0) << i;
    // The blocks are freed in another order than they were taken, with a null pointer and a new
    // block in between, and the total must still come out even.
    pc::free(b);
    pc::free(nullptr);
    void* d = pc::calloc(100, 100);
    pc::free(a);
    pc::free(d);
    pc::free(c);
    EXPECT_EQ(pc::coreleft(), start);
}

TEST(Heap, TheMachineReleasesWhatIsLeft) {
    // Under the sanitizers a block that outlives its machine shows up as a leak.
    pc::Machine m;
    ASSERT_NE(pc::calloc(1000, 1), nullptr);
}

// Dos::format takes a va_list, so the tests need a variadic function to build one.
int format(char* buffer, size_t size, const char* f, ...) {
    va_list arguments;
    va_start(arguments, f);
    int n = Dos::format(buffer, size, f, arguments);
    va_end(arguments);
    return n;
}

TEST(Format, FailsWhenTheTextDoesNotFitAndStillEndsTheBuffer) {
    char buffer[8];
    EXPECT_EQ(format(buffer, 8, "%s %d", "abc", 123), 7);
    EXPECT_STREQ(buffer, "abc 123");
    // "abc 1234" has eight characters and needs nine bytes with its zero: the text is cut to
    // seven, ended, and reported as -1.
    EXPECT_EQ(format(buffer, 8, "%s %d", "abc", 1234), -1);
    EXPECT_STREQ(buffer, "abc 123");
    // With size 0 there is no room even for the ending zero, while size 1 holds the empty text.
    EXPECT_EQ(format(buffer, 0, "x"), -1);
    EXPECT_EQ(format(buffer, 1, ""), 0);
}

TEST(Runtime, TimeIsTheCalendarPlusVirtualSeconds) {
    pc::Machine m;
    m.dos.set_calendar(852076800);
    EXPECT_EQ(m.dos.time(), 852076800);
    // Two and a half seconds count as two; the half second spent below completes the third.
    pc::spend(pc::cost::ClocksPerSecond * 5 / 2);
    EXPECT_EQ(m.dos.time(), 852076802);
    pc::spend(pc::cost::ClocksPerSecond / 2);
    EXPECT_EQ(m.dos.time(), 852076803);
}

TEST(Runtime, WithoutACalendarTimeStartsAtTheHostsClock) {
    // The host's clock is read on both sides of the construction, so a second that ticks over in
    // between does not fail the test.
    int64_t before = std::time(nullptr);
    pc::Machine m;
    int64_t after = std::time(nullptr);
    EXPECT_GE(m.dos.time(), before);
    EXPECT_LE(m.dos.time(), after);
}

TEST(Runtime, RandIsTheClassicGeneratorSeededWithOne) {
    pc::Machine m;
    const int first[] = {346, 130, 10982, 1090, 11656};
    for (int v : first) EXPECT_EQ(pc::rand(), v);
    // Seeding with 1 returns to the start of the sequence that a new machine begins with.
    pc::srand(1);
    EXPECT_EQ(pc::rand(), 346);
    pc::srand(0x80000000u);
    EXPECT_EQ(pc::rand(), 0); // the seed becomes 80000001h: bit 15 of the value is masked off
}

} // namespace
