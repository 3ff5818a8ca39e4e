/*
 * Runs the two menus against keys scripted in virtual time and checks the returned choice, the
 * highlighted entry and the arrow colours. A menu call returns only after its scripted Space, so
 * keys and looks at the screen are scheduled before the call and carried out while it runs. The
 * last choices are globals that carry over from one call to the next, which some tests rely on and
 * others set themselves. Times count from the latest start of the script, so it is started again
 * between calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/fade.h"
#include "machine/keyboard.h"
#include "page_fixture.h"
#include "screens/menu.h"
#include "screens/pages.h"

namespace {

// The entries whose first glyph column shows the selected colours.
std::vector<int> HIGHLIGHTED(const uint8_t* Screen, int Count) {
    // Entries are 12 rows apart from row 60, and row 10 of a glyph is its full base row, so the
    // pixel is inked whatever the letter. Entry 2, for example, is looked up at row 94, column
    // 110.
    std::vector<int> Rows;
    for (int I = 0; I < Count; I++) {
        if (Screen[(60 + 12 * I + 10) * 320 + 110] == fixture::MenuSelectedColour)
            Rows.push_back(I);
    }
    return Rows;
}

class Menu : public fixture::PageTest {
  protected:
    // Opens the main menu with the keys of Script and Space at Leave; returns the choice
    // and the highlighted entries seen at Look.
    int16_t CHOOSE(double Look, std::vector<int>* Seen, double Leave) {
        // The look has to come before Leave, while the menu is still drawn. Without Seen nothing
        // is scheduled.
        if (Seen) Host.at(Look, [this, Seen](pc::Machine&) { *Seen = HIGHLIGHTED(screen(), 7); });
        Host.tap(Leave, "Space");
        uint32_t Free = pc::coreleft();
        int16_t Choice = MAIN_MENU(State.Palette, Font.object());
        EXPECT_EQ(pc::coreleft(), Free) << "the menu frees its patterns";
        // The next call's times, and any keys tapped before it, count from this return.
        Host.start(Machine);
        return Choice;
    }
};

TEST_F(Menu, OpensOnThePlayEntryFirstAndOnTheLastChoiceAfter) {
    std::vector<int> Seen;
    EXPECT_EQ(CHOOSE(800, &Seen, 1000), 0);
    EXPECT_EQ(Seen, std::vector<int>{0});
    // Taps at 800, 1000, 1200 and 1400 move from entry 0 to entry 4 before the look at 1500.
    for (int I = 0; I < 4; I++) Host.tap(800 + 200 * I, "GreyDown");
    EXPECT_EQ(CHOOSE(1500, &Seen, 1600), 4);
    EXPECT_EQ(Seen, std::vector<int>{4});
    EXPECT_EQ(LastMainChoice, 4);
    EXPECT_EQ(CHOOSE(800, &Seen, 1000), 4);
    EXPECT_EQ(Seen, std::vector<int>{4});
}

// The main menu has seven entries, so up from 0 gives 6. The IQ menu has two, so up and down from
// 0 both give 1.
TEST_F(Menu, ArrowsWrapAround) {
    struct Case {
        bool Iq;
        int16_t Opening;
        const char* Key; // nullptr: Space only
        int16_t Choice;
    } Cases[] = {
        {false, 0, "GreyUp", 6},  {false, 6, "GreyDown", 0}, {false, 3, "GreyUp", 2},
        {true, 0, nullptr, 0},    {true, 0, "GreyDown", 1},  {true, 0, "GreyUp", 1},
        {true, 1, "GreyDown", 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message()
                     << (C.Iq ? "IQ " : "main ") << C.Opening << " " << (C.Key ? C.Key : "Space"));
        LastMainChoice = LastIqChoice = C.Opening;
        Host.start(Machine);
        if (C.Key) Host.tap(800, C.Key);
        Host.tap(1200, "Space");
        int16_t Choice =
            C.Iq ? IQ_MENU(State.Palette, Font.object()) : MAIN_MENU(State.Palette, Font.object());
        EXPECT_EQ(Choice, C.Choice);
        EXPECT_EQ(C.Iq ? LastIqChoice : LastMainChoice, C.Choice);
    }
}

// The arrow is down from 800 to 2800 and the menu ends on entry 3: one press has made three moves
// from entry 0.
TEST_F(Menu, HeldArrowMovesAgainEachTimeThePulseRunsOut) {
    Host.hold(800, "GreyDown", 2000);
    EXPECT_EQ(CHOOSE(0, nullptr, 3000), 3);
}

TEST_F(Menu, HeldArrowBrightensItsColourAndReleaseTurnsItBlack) {
    struct Case {
        const char* Key;
        int Entry, Other;
    } Cases[] = {{"GreyUp", 30, 31}, {"GreyDown", 31, 30}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Key);
        struct Look {
            uint8_t Pulsed[3], Other[3];
        } Early, Late, After;
        // Makes an action that copies both arrows' DAC entries into the given Look. The actions
        // run inside CHOOSE, while the three structs they write to still exist.
        auto LOOK = [&](Look& Into) {
            return [&, this](pc::Machine& M) {
                for (int I = 0; I < 3; I++) {
                    Into.Pulsed[I] = M.vga.dac()[C.Entry][I];
                    Into.Other[I] = M.vga.dac()[C.Other][I];
                }
            };
        };
        // The key is down from 800 to 1300, so two looks fall within the hold and the third comes
        // 50 ms after the release.
        Host.hold(800, C.Key, 500);
        Host.at(900, LOOK(Early));
        Host.at(1250, LOOK(Late));
        Host.at(1350, LOOK(After));
        CHOOSE(0, nullptr, 1500);
        EXPECT_GT(Early.Pulsed[0], 0);
        EXPECT_GT(Late.Pulsed[0], Early.Pulsed[0]);
        EXPECT_EQ(Late.Pulsed[0], Late.Pulsed[2]) << "magenta";
        EXPECT_EQ(Late.Pulsed[1], 0);
        EXPECT_EQ(Late.Other[0], fixture::PaletteArrow >> 2) << "the other arrow keeps its colour";
        for (uint8_t Component : After.Pulsed) EXPECT_EQ(Component, 0);
    }
}

// Space stays down from 800 to 3800: it ends the menu and is still down when the info page opens.
// The page may then take only its two fades, timed separately below, and 50 ms more. The last
// check shows that the key was held throughout.
TEST_F(Menu, PageWaitingForSpaceEndsAtOnceWhileSpaceIsHeld) {
    Host.hold(800, "Space", 3000);
    LastMainChoice = 3;
    EXPECT_EQ(MAIN_MENU(State.Palette, Font.object()), 3);
    uint64_t Start = Machine.clock();
    INFO_PAGE(State.Palette);
    double Page = fixture::MILLISECONDS(Machine.clock() - Start);
    Start = Machine.clock();
    SHOW_PALETTE(State.Palette, 0, 0);
    SHOW_PALETTE(State.Palette, 1, 0);
    double Fades = fixture::MILLISECONDS(Machine.clock() - Start);
    EXPECT_LT(Page, Fades + 50);
    EXPECT_TRUE(Machine.keyboard.held(fixture::KEY("Space")));
}

} // namespace
