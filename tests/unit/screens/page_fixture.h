// What the page tests stand on: a fresh PC set up as the program leaves it before its
// first page, an archive of plain one-colour test pictures in a directory of its own, a
// font whose glyphs can be read back off the screen, and keys pressed at virtual times.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "resources/animation.h"

namespace fixture {

// Colours of the test archive: every pattern, palette and picture is one value.
inline constexpr uint8_t MenuNormalColour = 40;
inline constexpr uint8_t MenuSelectedColour = 41;
inline constexpr uint8_t TableColour = 50;
inline constexpr uint8_t TypedColour = 51;
inline constexpr uint8_t SpeedColour = 60;
inline constexpr uint8_t HelpPageColour[3] = {10, 11, 12};
inline constexpr uint8_t HelpFrameColour = 13;
inline constexpr uint8_t PaletteGrey = 120;  // every palette entry but the arrows'
inline constexpr uint8_t PaletteArrow = 200; // entries 30 and 31 of the menu palettes

double MILLISECONDS(uint64_t Clocks);
uint64_t CLOCKS(double Milliseconds);

// A key by its name in the keyboard's table (pc/keys.h: "Space", "GreyUp", "Keypad8", ...);
// a single letter may be written in lower case.
pc::KeyCode KEY(const std::string& Name);

// Carries out actions at virtual times counted from start(), and runs a probe at every
// yield after that.
class ScriptHost : public pc::Host {
  public:
    using Action = std::function<void(pc::Machine&)>;

    void start(pc::Machine& Machine) { Base = Machine.clock(); }
    void at(double Milliseconds, Action Do);
    void press(double Milliseconds, const std::string& Key);
    void release(double Milliseconds, const std::string& Key);
    void tap(double Milliseconds, const std::string& Key); // held 60 ms
    void hold(double Milliseconds, const std::string& Key, double Duration);
    // A tap per character, 150 ms apart; capitals with LShift held around the tap.
    // Returns the time after the last tap.
    double type(double Milliseconds, const std::string& Text);
    void probe(Action Do) { Probe = std::move(Do); }
    // Milliseconds since start().
    double since_start(const pc::Machine& Machine) const;

    uint64_t deadline() const override;
    void yield(pc::Machine& Machine) override;

  private:
    struct Event {
        uint64_t Clock;
        Action Do;
    };
    uint64_t Base = 0;
    std::vector<Event> Events; // in time order
    size_t Next = 0;
    Action Probe;
};

// Writes a "zumbrak.bin" of one-colour resources into a fresh directory and makes it the
// current one for the life of the object.
class TestArchive {
  public:
    TestArchive();
    ~TestArchive();
    std::filesystem::path path() const { return Dir; }
    std::string read(const std::string& Name) const;
    void write(const std::string& Name, const std::string& Bytes) const;
    bool exists(const std::string& Name) const;

  private:
    std::filesystem::path Dir;
    std::filesystem::path Before;
};

// A font of 63 glyphs, 3 pixels wide: the base row is full and the middle column carries
// the glyph's index in binary, so that text can be read back off a plane.
class CodedFont {
  public:
    explicit CodedFont(int16_t Width = 3);
    AniObject object() { return AniObject{Frames, GlyphCount}; }

    static constexpr int16_t GlyphCount = 63;

  private:
    AniFrame Frames[GlyphCount];
    std::vector<uint8_t> Pixels;
};

// The text drawn by a CodedFont at (X, Y) of a plane, up to the first gap wider than a
// space; "" when nothing is there.
std::string READ_TEXT(const uint8_t* Plane, int X, int Y);
// True when the rectangle of the plane holds only the value.
bool PLAIN(const uint8_t* Plane, int X, int Y, int Width, int Height, uint8_t Value);

// The state the program is in before its first page: keyboard handler installed, frame
// buffers allocated and registered, mode 13h, the whole clipping rectangle.
struct ProgramState {
    ProgramState();
    ~ProgramState();
    uint8_t* Background = nullptr;
    uint8_t* Work = nullptr;
    uint8_t* Palette = nullptr;
};

// A page test: the machine, its files and the program's state, with the clock of the
// script started at SetUp.
class PageTest : public ::testing::Test {
  protected:
    void SetUp() override { Host.start(Machine); }
    const uint8_t* screen() const { return Machine.vga.plane(); }

    ScriptHost Host;
    TestArchive Files;
    pc::Machine Machine{&Host};
    ProgramState State;
    CodedFont Font;
};

} // namespace fixture
