/*
 * Runs the logo, help and ending pages from start to finish under scripted keys and judges them by
 * the virtual time they take and by what they leave behind. The logo is timed without keys first,
 * and that measured length is the yardstick for the runs with keys. The help tests record the page
 * colours through a probe at every yield, so they see each page while the call is still running.
 * Keys are always scheduled before the page is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/keyboard.h"
#include "machine/timing.h"
#include "page_fixture.h"
#include "screens/ending.h"
#include "screens/help.h"
#include "screens/pages.h"

namespace {

using Pages = fixture::PageTest;

TEST_F(Pages, LogoLastsItsTimeWhateverIsPressed) {
    uint64_t Start = Machine.clock();
    LOGO_PAGE(State.Palette);
    double Quiet = fixture::MILLISECONDS(Machine.clock() - Start);
    // Starting the script again makes the key times count from the second run, so the keys fall
    // within the logo.
    Host.start(Machine);
    for (const char* Key : {"Space", "Esc", "GreyUp", "Enter"}) Host.tap(300, Key);
    Host.hold(1000, "GreyDown", 800);
    Start = Machine.clock();
    LOGO_PAGE(State.Palette);
    double Pressed = fixture::MILLISECONDS(Machine.clock() - Start);
    EXPECT_NEAR(Pressed, Quiet, 0.2) << "only the keyboard handler's own microseconds";
    EXPECT_GT(Quiet, 2500 + 2 * 300) << "2.5 s and two fades";
    EXPECT_LT(Quiet, 2500 + 2 * 1000);
}

// The help page on the screen, one entry per change: 0, 1 or 2.
class Help : public fixture::PageTest {
  protected:
    // Schedules Esc, runs the help and returns the pages in the order they appeared. Pixels of
    // other colours are ignored, so a page that darkens and returns is not entered twice.
    std::vector<int> LEAF(double Esc) {
        std::vector<int> Shown;
        Host.probe([&](pc::Machine& M) {
            uint8_t Pixel = M.vga.plane()[100 * 320 + 100];
            for (int Page = 0; Page < 3; Page++) {
                if (Pixel == fixture::HelpPageColour[Page] &&
                    (Shown.empty() || Shown.back() != Page))
                    Shown.push_back(Page);
            }
        });
        Host.tap(Esc, "Esc");
        uint32_t Free = pc::coreleft();
        HELP_PAGES(State.Palette);
        // The probe refers to the local Shown, so it must be gone before this function returns.
        Host.probe(nullptr);
        EXPECT_EQ(pc::coreleft(), Free);
        // Fails if anything closed the help before the scripted Esc.
        EXPECT_GE(Host.since_start(Machine), Esc);
        return Shown;
    }
};

TEST_F(Help, UpLeafsForwardAndDownBackWithWrapAround) {
    for (double T : {2000, 4000, 6000}) Host.tap(T, "GreyUp");
    EXPECT_EQ(LEAF(8000), (std::vector<int>{0, 1, 2, 0}));
    Host.start(Machine);
    Host.tap(2000, "GreyDown");
    // Down from page 0 wraps to page 2, and the second run opens on page 0 again.
    EXPECT_EQ(LEAF(4000), (std::vector<int>{0, 2}));
}

TEST_F(Help, UpAndDownTogetherLeaveThePageShown) {
    Host.press(2000, "GreyUp");
    Host.press(2100, "GreyDown");
    Host.release(2200, "GreyUp");
    Host.release(2300, "GreyDown");
    EXPECT_EQ(LEAF(3000), (std::vector<int>{0}));
}

TEST_F(Help, EscIsClearedOnEntryAndTwoPressesInOnePassCancel) {
    SharedState.KeyTable[KeyEsc] = 0x80; // as a game leaves it
    // If the stale state or either early tap closed the help, the time check in LEAF would fail,
    // as it expects 3000 ms to have passed.
    Host.tap(200, "Esc");
    Host.tap(400, "Esc");
    EXPECT_EQ(LEAF(3000), (std::vector<int>{0}));
}

TEST_F(Pages, KeyPressedDuringTheEndingLogoEndsThePicture) {
    uint64_t Start = Machine.clock();
    LOGO_PAGE(State.Palette);
    double Logo = fixture::MILLISECONDS(Machine.clock() - Start);
    for (const char* Key : {"x", "GreyUp"}) { // a plain key, and one that comes in two halves
        SCOPED_TRACE(Key);
        // The file is removed before each run, so finding it afterwards proves that this run wrote
        // it.
        std::filesystem::remove(Files.path() / "zumbrak.end");
        Host.start(Machine);
        // The logo lasts over 2500 ms, so a key at 1000 falls well inside it.
        Host.tap(1000, Key);
        Start = Machine.clock();
        ENDING_PAGE(State.Palette);
        double Ending = fixture::MILLISECONDS(Machine.clock() - Start);
        EXPECT_GT(Ending, Logo + 300);
        EXPECT_LT(Ending, Logo + 1500) << "only the fades of the ending picture";
        EXPECT_TRUE(Files.exists("zumbrak.end"));
        // No key may be left waiting for the next page, and interrupt 9, the keyboard's, must lead
        // to the program's handler again.
        EXPECT_FALSE(Machine.bios.key_waiting());
        EXPECT_EQ(READ_VECTOR(0x09), KEYBOARD_HANDLER);
    }
}

} // namespace
