// The two start-up switches, watched on the screen at every moment of the start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "main.h"
#include "pc/machine.h"

namespace {

// Notes the screens of the start-up in the order they first appear, and leaves the menu
// by Up and Space once the menu is up.
class WatchingHost : public pc::Host {
  public:
    // A name comes in again when its screen returns after a different one, so a repeated page
    // would show up in the comparison.
    std::vector<std::string> Seen;

    void yield(pc::Machine& M) override {
        // A cell holds the character in its low byte and the attribute in its high byte. The
        // corner is compared by character alone, the letter by both.
        NOTE(M, "switch page",
             M.vga.rows() == 50 && uint8_t(M.vga.cell(0, 0)) == 0xDA &&
                 M.vga.cell(23, 4) == (27 << 8 | 'Q'));
        NOTE(M, "inspection",
             M.vga.rows() == 50 && (M.vga.cell(0, 0) & 0xFF) == 'O' &&
                 (M.vga.cell(1, 0) & 0xFF) == 'b');
        NOTE(M, "graphics", M.vga.graphics());
        double Ms = M.clock() * 1000.0 / pc::cost::ClocksPerSecond;
        // The keys are scheduled once, when graphics have been the latest noted screen for over 5
        // s: noted at 4000 ms, they are due 100 ms after the first call past 9000 ms.
        if (!Pressed && !Seen.empty() && Seen.back() == "graphics" && Ms > Last + 5000) {
            Pressed = true;
            Up = M.clock() + pc::cost::ClocksPerSecond / 10;
        }
        KEY(M, Up, {0xE0, 0x48});
        // Space follows Up by half a second. While Up is 0 the time must stay 0, which KEY takes
        // as no key due; the bare half second would press Space during the start-up.
        KEY(M, Up ? Up + pc::cost::ClocksPerSecond / 2 : 0, {0, 0x39});
        if (Ms > 60000) M.power_off(3);
    }
    // No deadline is asked for until the first key has a time.
    uint64_t deadline() const override { return Up ? Up : UINT64_MAX; }

  private:
    void NOTE(pc::Machine& M, const char* What, bool Showing) {
        if (Showing && (Seen.empty() || Seen.back() != What)) {
            Seen.push_back(What);
            Last = M.clock() * 1000.0 / pc::cost::ClocksPerSecond;
        }
    }
    // A tap of the key from At on.
    void KEY(pc::Machine& M, uint64_t At, pc::KeyCode Key) {
        if (!At || M.clock() < At) return;
        // The key is held for a sixteenth of a second, 62.5 ms; calls after that release it.
        if (M.clock() < At + pc::cost::ClocksPerSecond / 16) {
            M.keyboard.press(Key);
        } else {
            M.keyboard.release(Key);
        }
    }
    bool Pressed = false;
    double Last = 0;
    uint64_t Up = 0;
};

std::vector<std::string> START(std::vector<std::string> Arguments) {
    std::filesystem::path Before = std::filesystem::current_path();
    // The process id keeps test processes running side by side out of each other's directory.
    std::filesystem::path Dir =
        std::filesystem::temp_directory_path() / ("zumbrak-switches-" + std::to_string(getpid()));
    std::filesystem::create_directories(Dir);
    for (const char* Name : {"zumbrak.bin", "sound.bin"}) {
        std::filesystem::copy_file(std::string(ZUMBRAK_BINARY_DIR) + "/tests/data/basic/" + Name,
                                   Dir / Name, std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::current_path(Dir);
    // Declared before the machine, which keeps a pointer to it, and outside the block, so that
    // Seen outlives the machine.
    WatchingHost Host;
    int Status;
    {
        pc::Machine M(&Host);
        Arguments.insert(Arguments.begin(), "zumbrak");
        Status = M.run(MAIN, Arguments);
    }
    std::filesystem::current_path(Before);
    std::filesystem::remove_all(Dir);
    // ASSERT_EQ would not compile here, since it returns without a value.
    EXPECT_EQ(Status, 0);
    return Host.Seen;
}

TEST(Switches, HelpAndInspectionRunInThatOrderBeforeTheGraphics) {
    using Screens = std::vector<std::string>;
    EXPECT_EQ(START({}), (Screens{"graphics"}));
    EXPECT_EQ(START({"/?", "/prg"}), (Screens{"switch page", "inspection", "graphics"}));
    EXPECT_EQ(START({"/prg", "/?"}), (Screens{"switch page", "inspection", "graphics"}));
    // A switch counts only as a whole argument in its exact spelling: capitals, a dash, a
    // shortened form and two joined together all go unheeded.
    EXPECT_EQ(START({"/PRG", "-?", "-prg", "/P", "/?/prg", "extra"}), (Screens{"graphics"}));
}

} // namespace
