// Gamepads through SDL's game controller interface, with SDL's virtual joystick in place of
// a real one: controllers that come and go, their buttons and left stick as keys of the
// emulated keyboard, and a name for the top ten typed with the pad alone.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/keys/delivery.h"
#include "host/keys/hold.h"
#include "host/sdl/gamepad.h"
#include "pc/costs.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "support/headless_run.h"

namespace {

using Bytes = std::vector<uint8_t>;
using sdlhost::Gamepads;
using sdlhost::KeyRouter;

constexpr uint64_t Hold = keys::KeyHold::MinimumHold;

class VirtualPad : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        gamepads_.open();
    }
    void TearDown() override {
        for (SDL_Joystick* joystick : joysticks_) SDL_JoystickClose(joystick);
        gamepads_.close();
        SDL_Quit();
    }

    // A controller of SDL's standard layout plugged in; its device index.
    int attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        // The test's own handle, through which the virtual controller's state is set.
        joysticks_.push_back(SDL_JoystickOpen(index));
        return index;
    }
    SDL_Joystick* pad(size_t which) { return joysticks_[which]; }

    // Hands every pending controller event to the gamepads, at this clock.
    void pump(uint64_t clock) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (Gamepads::is_controller_event(event)) gamepads_.event(event, keys_, clock);
        }
        hold_.release_due(clock);
    }

    // What the keyboard has sent since the last look.
    Bytes sent() {
        Bytes bytes;
        while (machine_.keyboard.next_due() <= machine_.clock())
            bytes.push_back(machine_.keyboard.take_byte());
        return bytes;
    }

    pc::Machine machine_;
    keys::KeyboardSink board_{machine_.keyboard};
    keys::KeyHold hold_{board_};
    KeyRouter keys_{hold_};
    Gamepads gamepads_;
    std::vector<SDL_Joystick*> joysticks_;
};

TEST_F(VirtualPad, ButtonsGiveTheirKeys) {
    attach();
    pump(0);
    struct Case {
        SDL_GameControllerButton button;
        Bytes press, release;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {0x48}, {0xC8}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {0x50}, {0xD0}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {0x4B}, {0xCB}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {0x4D}, {0xCD}},
        {SDL_CONTROLLER_BUTTON_A, {0x39}, {0xB9}},
        {SDL_CONTROLLER_BUTTON_B, {0x01}, {0x81}},
        {SDL_CONTROLLER_BUTTON_START, {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, {}},
        {SDL_CONTROLLER_BUTTON_Y, {0x32}, {0xB2}},
        {SDL_CONTROLLER_BUTTON_X, {0x1C}, {0x9C}},
        {SDL_CONTROLLER_BUTTON_BACK, {}, {}},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {}, {}},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, {}, {}},
    };
    uint64_t clock = 0;
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualButton(pad(0), c.button, 1);
        pump(clock);
        EXPECT_EQ(sent(), c.press) << "button " << int(c.button);
        SDL_JoystickSetVirtualButton(pad(0), c.button, 0);
        clock += Hold;
        pump(clock);
        EXPECT_EQ(sent(), c.release) << "button " << int(c.button);
    }
}

TEST_F(VirtualPad, TheLeftStickSteers) {
    attach();
    pump(0);
    SDL_JoystickSetVirtualAxis(pad(0), SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pump(0);
    EXPECT_EQ(sent(), Bytes{0x4B});
    SDL_JoystickSetVirtualAxis(pad(0), SDL_CONTROLLER_AXIS_LEFTY, 20000); // down and left
    pump(Hold);
    EXPECT_EQ(sent(), Bytes{0x50});
    SDL_JoystickSetVirtualAxis(pad(0), SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(pad(0), SDL_CONTROLLER_AXIS_LEFTY, 0);
    pump(2 * Hold);
    EXPECT_EQ(sent(), (Bytes{0xCB, 0xD0}));
    // The right stick and the triggers give nothing.
    SDL_JoystickSetVirtualAxis(pad(0), SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    SDL_JoystickSetVirtualAxis(pad(0), SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    pump(3 * Hold);
    EXPECT_EQ(sent(), Bytes{});
}

TEST_F(VirtualPad, ControllersComeAndGoWhileKeysAreHeld) {
    pump(0);
    attach();
    pump(0);
    SDL_JoystickSetVirtualButton(pad(0), SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    pump(0);
    EXPECT_EQ(sent(), Bytes{0x4D});
    // A second controller holds the same arrow, and A.
    attach();
    pump(Hold);
    SDL_JoystickSetVirtualButton(pad(1), SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    SDL_JoystickSetVirtualButton(pad(1), SDL_CONTROLLER_BUTTON_A, 1);
    pump(Hold);
    EXPECT_EQ(sent(), Bytes{0x39});
    // The first one unplugged: the second still holds Right; then the second goes too.
    SDL_JoystickClose(pad(0));
    SDL_JoystickDetachVirtual(0);
    joysticks_.erase(joysticks_.begin());
    pump(2 * Hold);
    EXPECT_EQ(sent(), Bytes{});
    SDL_JoystickClose(pad(0));
    SDL_JoystickDetachVirtual(0);
    joysticks_.clear();
    pump(3 * Hold);
    EXPECT_EQ(sent(), (Bytes{0xB9, 0xCD})); // SDL lets the buttons up in its own order
}

// The keys the window hands the PC, as lines of a script of the runner.
class ScriptLines : public keys::KeyListener {
  public:
    void key(const keys::TimedKey& key) override {
        text += "at " + std::to_string(key.milliseconds) + (key.down ? " press " : " release ") +
                std::string(pc::key_name(key.code)) + "\n";
    }
    std::string text;
};

// The pad's presses on the way the window takes them, written down as a script; the game
// then plays that script and keeps the name in its table.
TEST_F(VirtualPad, APadAloneTypesAndEntersAName) {
    if (!support::headless_available()) GTEST_SKIP() << "zumbrak-headless is not built";
    keys::KeyDelivery delivery(machine_.keyboard);
    ScriptLines lines;
    delivery.listen(&lines);
    keys::KeyHold hold(delivery);
    KeyRouter router(hold);
    attach();
    // The name entry opens some 12 s after the menu, in the game played below.
    uint64_t clock = 12500 * pc::cost::ClocksPerSecond / 1000;
    auto set = [&](SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(pad(0), button, down);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (Gamepads::is_controller_event(event)) gamepads_.event(event, router, clock);
        }
        for (int i = 0; i < 100; i++, clock += pc::cost::ClocksPerSecond / 1000) {
            hold.release_due(clock);
            delivery.deliver(clock);
        }
    };
    // A, then twelve steps back past the blank and the digits to Z, a blank, 9, and X.
    std::string_view buttons = "URUDDDDDDDDDDDDRUDRUDDX";
    set(SDL_CONTROLLER_BUTTON_BACK, false); // the pad is opened
    set(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    for (char c : buttons) {
        SDL_GameControllerButton button = c == 'U'   ? SDL_CONTROLLER_BUTTON_DPAD_UP
                                          : c == 'D' ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                                          : c == 'R' ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                                                     : SDL_CONTROLLER_BUTTON_X;
        set(button, true);
        set(button, false);
    }
    set(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);

    support::RunPlan plan;
    plan.files = {support::game_file("zumbrak.bin"), support::game_file("sound.bin")};
    std::string table;
    for (int i = 0; i < 10; i++) table += "0000 Nikto\r\n";
    plan.contents = {{"top10.hs", table}};
    plan.time = 1000000000;
    plan.until = 30;
    plan.script = std::string(support::WaitForMenu) +
                  "+0 tap Space\n"            // Play ZuMbRaK
                  "at 3000 hold Right 1200\n" // the disks right of the start
                  "at 10000 tap Esc\n" +      // the game ends; the table asks for a name
                  lines.text;
    support::RunResult run = support::run_headless(plan);
    ASSERT_EQ(run.status, 3) << run.errors;
    std::string first = run.file("top10.hs").substr(0, run.file("top10.hs").find("\r\n"));
    EXPECT_NE(first.substr(0, 5), "0000 ") << "the game scored";
    EXPECT_EQ(first.substr(4), " AZ 9") << lines.text;
}

} // namespace
