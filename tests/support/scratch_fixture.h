// What the tests of the base and the resources share: a scratch directory as the current
// directory with the game's variables reset, files written and read back byte for byte, a
// host that answers the fatal report's key, and the text screen read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "main.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "support/scratch_folder.h"

namespace scratch {

// A scratch folder with the game's variables as the program starts with them.
class Directory : public Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        RESET_GAME_STATE();
    }
};

inline std::string WORD(int Value) {
    return std::string{char(Value & 0xFF), char((Value >> 8) & 0xFF)};
}

// Presses Enter as soon as the keyboard belongs to the BIOS again, which is when the error
// screen waits for its key, and remembers every distinct text that row Watched showed with
// the cursor right behind it (so not the states half-way through overwriting a text).
// Switches the machine off when a run goes on for a minute.
class Watcher : public pc::Host {
  public:
    static constexpr int GaveUp = 99;
    explicit Watcher(int Watched = -1) : Watched(Watched) {}
    void yield(pc::Machine& Machine) override {
        if (Machine.clock() > 60 * pc::cost::ClocksPerSecond) Machine.power_off(GaveUp);
        pc::Display Shown = Machine.display();
        if (Watched >= 0 && Shown.mode == 3 && Shown.cursor_row == Watched) {
            std::string Text = ROW(Machine, Watched);
            if (Shown.cursor_column == int(Text.size()) && (Seen.empty() || Seen.back() != Text))
                Seen.push_back(Text);
        }
        if (!Pressed && Machine.vga.mode() == 3 && ERROR_SCREEN(Machine)) {
            Machine.keyboard.press(pc::key("Enter"));
            Machine.keyboard.release(pc::key("Enter"));
            Pressed = true;
        }
    }
    static std::string ROW(const pc::Machine& Machine, int Y) {
        std::string Text;
        for (int X = 0; X < 80; X++) Text += char(Machine.vga.cell(X, Y) & 0xFF);
        while (!Text.empty() && Text.back() == ' ') Text.pop_back();
        return Text;
    }
    // The error screen's headline box stands on rows 16 to 18.
    static bool ERROR_SCREEN(const pc::Machine& Machine) {
        return ROW(Machine, 16).find("Hardware or software error !") != std::string::npos;
    }
    // The message in the error screen's second box, or "" without an error screen.
    static std::string MESSAGE(const pc::Machine& Machine) {
        if (!ERROR_SCREEN(Machine)) return "";
        std::string Row = ROW(Machine, 19);
        if (Row.size() < 4) return "";
        return Row.substr(2, Row.size() - 4);
    }
    std::vector<std::string> Seen;

  private:
    int Watched;
    bool Pressed = false;
};

} // namespace scratch
