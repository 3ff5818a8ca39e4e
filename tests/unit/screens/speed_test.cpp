/*
 * Runs the speed page once per table row and checks the value left in GameSpeed and the number
 * shown on screen. Each row sets the global, restarts the host, books its keys and a screen
 * reading, and lets SPEED_PAGE run until the Space at 2500 ms. The bookings have to come before
 * that call, since it returns only when the page is over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "machine/music.h"
#include "page_fixture.h"
#include "screens/speed.h"

namespace {

using Speed = fixture::PageTest;

TEST_F(Speed, ArrowsMoveTheValueWithinItsRange) {
    struct Case {
        const char* Name;
        int16_t Start;
        std::function<void(fixture::ScriptHost&)> Keys; // from 800 ms on; Space at 2500
        const char* Shown;                              // nullptr: whatever the value kept is
        int16_t Low, High;                              // of the value kept
    } Cases[] = {
        {"Left at 0", 0, [](fixture::ScriptHost& H) { H.tap(800, "GreyLeft"); }, "000", 0, 0},
        {"Right held at 100", 100, [](fixture::ScriptHost& H) { H.hold(800, "GreyRight", 1000); },
         "100", 100, 100},
        {"Right held a second", 0, [](fixture::ScriptHost& H) { H.hold(800, "GreyRight", 1000); },
         nullptr, 18, 21},
        {"500, then Right", 500, [](fixture::ScriptHost& H) { H.tap(800, "GreyRight"); }, "100",
         100, 100},
        {"negative, then Left", -5, [](fixture::ScriptHost& H) { H.tap(800, "GreyLeft"); }, "000",
         0, 0},
        {"largest, then Right", 32767, [](fixture::ScriptHost& H) { H.tap(800, "GreyRight"); },
         "100", 100, 100},
        {"smallest, then Left", -32768, [](fixture::ScriptHost& H) { H.tap(800, "GreyLeft"); },
         "000", 0, 0},
        {"both held", 40,
         [](fixture::ScriptHost& H) {
             // Opposite arrows held over the same second cancel out: 40 stays 40 instead of
             // drifting to either end.
             H.hold(800, "GreyRight", 1000);
             H.hold(800, "GreyLeft", 1000);
         },
         "040", 40, 40},
        {"Space at once, 500", 500, [](fixture::ScriptHost&) {}, "500", 500, 500},
        {"Space at once, negative", -5, [](fixture::ScriptHost&) {}, "_05", -5, -5},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        GameSpeed = C.Start;
        Host.start(Machine);
        C.Keys(Host);
        std::string Shown;
        // Read 50 ms before the Space, while the page is still up; the lambda fills Shown by
        // reference.
        Host.at(2450, [&](pc::Machine&) { Shown = fixture::READ_TEXT(screen(), 85, 130); });
        Host.tap(2500, "Space");
        uint32_t Free = pc::coreleft();
        SPEED_PAGE(State.Palette, Font.object());
        EXPECT_EQ(pc::coreleft(), Free);
        EXPECT_GE(GameSpeed, C.Low);
        EXPECT_LE(GameSpeed, C.High);
        if (C.Shown) {
            EXPECT_EQ(Shown, C.Shown);
        } else {
            // A held key may stop anywhere from 18 to 21, so the expected digits come from the
            // value kept: 19 gives "019".
            char Expected[8];
            std::snprintf(Expected, sizeof Expected, "%03d", GameSpeed);
            EXPECT_EQ(Shown, Expected) << "the number shown is the value kept";
        }
    }
}

} // namespace
