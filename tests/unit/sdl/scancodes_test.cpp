// The window's keys on their way to the emulated keyboard: set-1 codes by position, the
// grey keys' E0 prefix, Pause, and the keys the window keeps for itself.
#include <gtest/gtest.h>

#include <vector>

#include "host/keys/hold.h"
#include "host/sdl/scancodes.h"
#include "pc/machine.h"

namespace {

using Bytes = std::vector<uint8_t>;
using sdlhost::HostKey;
using sdlhost::KeyRouter;

// Time stamps below are multiples of this. A break stamped Hold after a make stamped 0 has served
// its minimum, so it goes out at once, with no release_due call.
constexpr uint64_t Hold = keys::KeyHold::MinimumHold;

// What the keyboard has sent since the last look.
Bytes sent(pc::Machine& machine) {
    // Taking a byte removes it from the keyboard, so each check starts from where the last one
    // stopped. The loop ends when the next byte is due later than the machine's clock, which an
    // empty keyboard must report too.
    Bytes bytes;
    while (machine.keyboard.next_due() <= machine.clock()) {
        bytes.push_back(machine.keyboard.take_byte());
    }
    return bytes;
}

TEST(KeyTable, MakeAndBreakBytesOfAKeyboard) {
    struct Case {
        SDL_Scancode key;
        Bytes press, release;
    };
    // A break is the make with bit 7 set: 0x1E | 0x80 = 0x9E. Grey keys repeat the E0 before the
    // break and change only the second byte, and that prefix is all that tells Up (E0 48) from
    // keypad 8 (48). Pause sends its six bytes on the press, so its release is empty.
    const Case cases[] = {
        {SDL_SCANCODE_A, {0x1E}, {0x9E}},
        {SDL_SCANCODE_Z, {0x2C}, {0xAC}},
        {SDL_SCANCODE_1, {0x02}, {0x82}},
        {SDL_SCANCODE_0, {0x0B}, {0x8B}},
        {SDL_SCANCODE_ESCAPE, {0x01}, {0x81}},
        {SDL_SCANCODE_SPACE, {0x39}, {0xB9}},
        {SDL_SCANCODE_F10, {0x44}, {0xC4}},
        {SDL_SCANCODE_F11, {0x57}, {0xD7}},
        {SDL_SCANCODE_KP_8, {0x48}, {0xC8}},
        {SDL_SCANCODE_UP, {0xE0, 0x48}, {0xE0, 0xC8}},
        {SDL_SCANCODE_DOWN, {0xE0, 0x50}, {0xE0, 0xD0}},
        {SDL_SCANCODE_LEFT, {0xE0, 0x4B}, {0xE0, 0xCB}},
        {SDL_SCANCODE_RIGHT, {0xE0, 0x4D}, {0xE0, 0xCD}},
        {SDL_SCANCODE_KP_ENTER, {0xE0, 0x1C}, {0xE0, 0x9C}},
        {SDL_SCANCODE_RCTRL, {0xE0, 0x1D}, {0xE0, 0x9D}},
        {SDL_SCANCODE_KP_DIVIDE, {0xE0, 0x35}, {0xE0, 0xB5}},
        {SDL_SCANCODE_DELETE, {0xE0, 0x53}, {0xE0, 0xD3}},
        {SDL_SCANCODE_NUMLOCKCLEAR, {0x45}, {0xC5}},
        {SDL_SCANCODE_NONUSBACKSLASH, {0x56}, {0xD6}},
        {SDL_SCANCODE_PAUSE, {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, {}},
        {SDL_SCANCODE_MUTE, {}, {}}, // not a key of the PC keyboard
    };
    // Each row gets its own machine and router, so a key left down or a byte left over cannot leak
    // into the next row. The chain is built from the keyboard outwards: router to hold, hold to
    // sink, sink to keyboard.
    for (const Case& c : cases) {
        pc::Machine machine;
        keys::KeyboardSink board(machine.keyboard);
        keys::KeyHold hold(board);
        KeyRouter keys(hold);
        // The arguments after the key are down or up, whether the host made the event by
        // auto-repeat, and the time.
        keys.key(c.key, true, false, 0);
        EXPECT_EQ(sent(machine), c.press) << "scancode " << int(c.key);
        keys.key(c.key, false, false, Hold);
        EXPECT_EQ(sent(machine), c.release) << "scancode " << int(c.key);
    }
}

TEST(KeyRouter, TheHostsOwnRepeatsAreDropped) {
    pc::Machine machine;
    keys::KeyboardSink board(machine.keyboard);
    keys::KeyHold hold(board);
    KeyRouter keys(hold);
    keys.key(SDL_SCANCODE_LEFT, true, false, 0);
    // Only the repeat flag tells these two from a new press. Passed on, each would add another E0
    // 4B before the break.
    keys.key(SDL_SCANCODE_LEFT, true, true, 0);
    keys.key(SDL_SCANCODE_LEFT, true, true, 0);
    keys.key(SDL_SCANCODE_LEFT, false, false, Hold);
    EXPECT_EQ(sent(machine), (Bytes{0xE0, 0x4B, 0xE0, 0xCB}));
}

TEST(KeyRouter, AltEnterBelongsToTheWindow) {
    pc::Machine machine;
    keys::KeyboardSink board(machine.keyboard);
    keys::KeyHold hold(board);
    KeyRouter keys(hold);
    // None does not mean that the Alt was sent: the router keeps it back until the next key shows
    // whose it is.
    EXPECT_EQ(keys.key(SDL_SCANCODE_LALT, true, false, 0), HostKey::None);
    EXPECT_EQ(keys.key(SDL_SCANCODE_RETURN, true, false, 0), HostKey::ToggleFullscreen);
    // Held on, the host repeats Enter: one toggle a press.
    EXPECT_EQ(keys.key(SDL_SCANCODE_RETURN, true, true, 0), HostKey::None);
    // Enter's release must be swallowed like its press, or the PC would get a break (9C) for a key
    // it never saw go down.
    keys.key(SDL_SCANCODE_RETURN, false, false, Hold);
    // Enter pressed again with the same Alt held toggles back.
    EXPECT_EQ(keys.key(SDL_SCANCODE_RETURN, true, false, Hold), HostKey::ToggleFullscreen);
    keys.key(SDL_SCANCODE_RETURN, false, false, Hold);
    // This Alt has served a chord, so letting it go sends nothing, unlike an Alt tapped alone.
    keys.key(SDL_SCANCODE_LALT, false, false, Hold);
    EXPECT_EQ(sent(machine), Bytes{});
    // With Alt already sent for another key, Enter alone is kept back.
    keys.key(SDL_SCANCODE_RALT, true, false, 0);
    // X is no window key, so the Alt kept back goes out ahead of it: E0 38, then 2D. From here on
    // the PC knows that Alt is down.
    keys.key(SDL_SCANCODE_X, true, false, 0);
    EXPECT_EQ(keys.key(SDL_SCANCODE_KP_ENTER, true, false, 0), HostKey::ToggleFullscreen);
    keys.key(SDL_SCANCODE_KP_ENTER, false, false, Hold);
    keys.key(SDL_SCANCODE_X, false, false, Hold);
    keys.key(SDL_SCANCODE_RALT, false, false, Hold);
    // Both Enter events are missing between X's break (AD) and the Alt's (E0 B8), while the Alt,
    // once sent, gets its break as usual.
    EXPECT_EQ(sent(machine), (Bytes{0xE0, 0x38, 0x2D, 0xAD, 0xE0, 0xB8}));
}

TEST(KeyRouter, TheVolumeKeysBelongToTheWindow) {
    const std::pair<SDL_Scancode, HostKey> cases[] = {
        {SDL_SCANCODE_MINUS, HostKey::VolumeDown},
        {SDL_SCANCODE_KP_MINUS, HostKey::VolumeDown},
        {SDL_SCANCODE_EQUALS, HostKey::VolumeUp},
        {SDL_SCANCODE_KP_PLUS, HostKey::VolumeUp},
    };
    for (auto [key, action] : cases) {
        // Either Alt makes the chord, so every volume key is tried with both, each time on a new
        // machine.
        for (SDL_Scancode alt : {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT}) {
            pc::Machine machine;
            keys::KeyboardSink board(machine.keyboard);
            keys::KeyHold hold(board);
            KeyRouter keys(hold);
            keys.key(alt, true, false, 0);
            EXPECT_EQ(keys.key(key, true, false, 0), action) << int(key);
            keys.key(key, false, false, Hold);
            keys.key(alt, false, false, Hold);
            EXPECT_EQ(sent(machine), Bytes{}) << int(key);
            // Without Alt the key is the PC's.
            EXPECT_EQ(keys.key(key, true, false, 2 * Hold), HostKey::None) << int(key);
            // One byte is enough to show that the key went through: none of these four has an E0
            // prefix, and the key is still down, so no break follows.
            EXPECT_EQ(sent(machine).size(), 1u) << int(key);
        }
    }
}

// A keyboard without a Pause key pauses the game with Alt+P: the PC gets Pause's bytes,
// and neither the Alt nor the P.
TEST(KeyRouter, AltPIsPause) {
    pc::Machine machine;
    keys::KeyboardSink board(machine.keyboard);
    keys::KeyHold hold(board);
    KeyRouter keys(hold);
    const Bytes Pause = {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5};
    keys.key(SDL_SCANCODE_LALT, true, false, 0);
    EXPECT_EQ(keys.key(SDL_SCANCODE_P, true, false, 0), HostKey::None);
    // The Alt (38) and the P (19) are both absent, though Alt went down first: it was still kept
    // back when P completed the chord.
    EXPECT_EQ(sent(machine), Pause);
    keys.key(SDL_SCANCODE_P, false, false, Hold);
    // Again while Alt is still held: the game goes on.
    keys.key(SDL_SCANCODE_P, true, false, 2 * Hold);
    keys.key(SDL_SCANCODE_P, false, false, 3 * Hold);
    keys.key(SDL_SCANCODE_LALT, false, false, 3 * Hold);
    // Lets out any break still waiting for its minimum hold, so that a stray one would show in the
    // next check.
    hold.release_due(4 * Hold);
    // Exactly one more Pause: the second P press gives the six bytes again, and the releases of P
    // and Alt add nothing.
    EXPECT_EQ(sent(machine), Pause);
    // With Alt up again P is an ordinary key, so no chord state may outlive the Alt.
    keys.key(SDL_SCANCODE_P, true, false, 5 * Hold);
    EXPECT_EQ(sent(machine), Bytes{0x19});
}

TEST(KeyRouter, AnAltThatStartsNoAltEnterStillReachesThePc) {
    pc::Machine machine;
    keys::KeyboardSink board(machine.keyboard);
    keys::KeyHold hold(board);
    KeyRouter keys(hold);
    keys.key(SDL_SCANCODE_LALT, true, false, 0);
    keys.key(SDL_SCANCODE_LALT, false, false, Hold);
    // The Alt is let go with no other key between, so it must reach the PC as a tap. If its make
    // goes out only at the release, at Hold, its minimum ends at 2 * Hold, and this call lets the
    // break out.
    hold.release_due(2 * Hold);
    EXPECT_EQ(sent(machine), (Bytes{0x38, 0xB8}));
    keys.key(SDL_SCANCODE_LALT, true, false, 3 * Hold);
    keys.key(SDL_SCANCODE_F4, true, false, 3 * Hold);
    // The Alt comes before F4, as a PC program needs it for Alt+F4, and there are no breaks
    // because both keys are still down.
    EXPECT_EQ(sent(machine), (Bytes{0x38, 0x3E}));
}

TEST(KeyRouter, PrintScreenTakesAScreenshotAndSendsNothing) {
    pc::Machine machine;
    keys::KeyboardSink board(machine.keyboard);
    keys::KeyHold hold(board);
    KeyRouter keys(hold);
    EXPECT_EQ(keys.key(SDL_SCANCODE_PRINTSCREEN, true, false, 0), HostKey::Screenshot);
    // The action belongs to the press alone; the release must not take a second picture.
    EXPECT_EQ(keys.key(SDL_SCANCODE_PRINTSCREEN, false, false, Hold), HostKey::None);
    EXPECT_EQ(sent(machine), Bytes{});
}

TEST(KeyRouter, LosingTheFocusReleasesEveryHeldKey) {
    pc::Machine machine;
    keys::KeyboardSink board(machine.keyboard);
    keys::KeyHold hold(board);
    KeyRouter keys(hold);
    keys.key(SDL_SCANCODE_UP, true, false, 0);
    keys.key(SDL_SCANCODE_SPACE, true, false, 0);
    keys.key(SDL_SCANCODE_LALT, true, false, 0); // not sent yet: nothing to release
    // Clears away the makes of Up and Space, so that what follows is only what the lost focus
    // causes.
    sent(machine);
    // The time is the same as that of the presses: losing the focus sends the breaks without
    // waiting for the minimum hold.
    keys.focus_lost(0);
    Bytes released = sent(machine);
    // The order of the two keys is left open, but E0 must stay directly before C8.
    EXPECT_TRUE(released == (Bytes{0xB9, 0xE0, 0xC8}) || released == (Bytes{0xE0, 0xC8, 0xB9}))
        << released.size() << " bytes";
    // The keys come up later in the window: nothing more is sent.
    keys.key(SDL_SCANCODE_UP, false, false, Hold);
    // The Alt that was kept back is forgotten with the focus; otherwise this release would send it
    // as a tap, 38 B8.
    keys.key(SDL_SCANCODE_LALT, false, false, Hold);
    EXPECT_EQ(sent(machine), Bytes{});
}

} // namespace
