// A small world for the game's unit tests: a fresh machine, frame buffers, a grid drawn
// as text, and a set of tiny animations.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "base/directory.h"
#include "game/cheats.h"
#include "game/level.h"
#include "graphics/blitter.h"
#include "graphics/text.h"
#include "machine/keyboard.h"
#include "main.h"
#include "pc/machine.h"

namespace game_test {

using Grid = std::array<uint8_t, GridCells>;

// Rows of 22 characters from the top; missing rows and columns are wall.
// '#' wall, '.' floor, 'd' disk, 'P' player, 'M' monster, 'K' key, 'E' exit, 'C' clock.
inline Grid MAKE_GRID(std::initializer_list<const char*> Rows) {
    Grid Cells{};
    int Row = 0;
    for (const char* Text : Rows) {
        for (int Column = 0; Column < GridColumns && Text[Column]; Column++) {
            uint8_t Code = CELL_WALL;
            switch (Text[Column]) {
            case '.': Code = CELL_FLOOR; break;
            case 'd': Code = CELL_DISK; break;
            case 'P': Code = CELL_PLAYER; break;
            case 'M': Code = CELL_MONSTER; break;
            case 'K': Code = CELL_KEY; break;
            case 'E': Code = CELL_EXIT; break;
            case 'C': Code = CELL_CLOCK; break;
            default: break;
            }
            Cells[Row * GridColumns + Column] = Code;
        }
        Row++;
    }
    return Cells;
}

// A map file's bytes: the two dimension words and the cells.
inline std::string MAP_BYTES(const Grid& Cells) {
    return std::string{char(GridColumns), 0, char(GridRows), 0} +
           std::string(Cells.begin(), Cells.end());
}

// A folder of its own as the current directory, for an archive written into it: every
// resource zero bytes but the ones given.
class ScratchArchive {
  public:
    ScratchArchive() : Before(std::filesystem::current_path()) {
        static int Serial = 0;
        Folder = std::filesystem::temp_directory_path() /
                 ("zumbrak_game_" + std::to_string(::getpid()) + "_" + std::to_string(Serial++));
        std::filesystem::create_directories(Folder);
        std::filesystem::current_path(Folder);
    }
    ~ScratchArchive() {
        std::filesystem::current_path(Before);
        std::filesystem::remove_all(Folder);
    }
    void write(const std::map<std::string, std::string>& Resources) const {
        std::string Bytes;
        for (const ArchiveEntry& Entry : ArchiveDirectory) {
            std::string Resource(Entry.Size ? Entry.Size : 64000, '\0');
            auto Given = Resources.find(Entry.Name);
            if (Given != Resources.end()) Resource.replace(0, Given->second.size(), Given->second);
            Bytes += Resource;
        }
        std::ofstream(Folder / "zumbrak.bin", std::ios::binary) << Bytes;
    }

  private:
    std::filesystem::path Before, Folder;
};

// Lets the keys that type go up as soon as their echo is on the screen, and keeps what
// the program writes to standard output.
class TypingHost : public pc::Host {
  public:
    void yield(pc::Machine&) override {
        if (OnYield) OnYield();
        if (!KeyEchoToggle) return;
        if (OnEcho) OnEcho();
        if (Release.empty()) {
            for (int K = Key9; K <= KeyA; K++) SharedState.KeyTable[K] = 0;
        }
        for (Key Entry : Release) SharedState.KeyTable[Entry] = 0;
    }
    std::vector<Key> Release; // the keys that go up; all that type when empty
    std::function<void()> OnEcho;
    std::function<void()> OnYield; // at every yield, before the typed keys go up
    void standard_output(const char* Text, size_t Length) override {
        Output.append(Text, Length);
        if (OnOutput) OnOutput();
    }
    std::string Output;
    std::function<void()> OnOutput;
};

// An animation of Count frames of 15 x 13 pixels, every pixel Colour.
struct Animation {
    Animation(int Count, uint8_t Colour, int Width = 15, int Height = 13)
        : Pixels(Count, std::vector<uint8_t>(Width * Height, Colour)), Frames(Count) {
        for (int I = 0; I < Count; I++) {
            Frames[I] = AniFrame{static_cast<int16_t>(Width), static_cast<int16_t>(Height),
                                 Pixels[I].data()};
        }
    }
    AniObject Object() { return AniObject{Frames.data(), static_cast<int16_t>(Frames.size())}; }
    std::vector<std::vector<uint8_t>> Pixels;
    std::vector<AniFrame> Frames;
};

// A machine with frame buffers registered, the font and the patterns of the game screen.
struct World {
    World() : Machine(&Host), Font(63, 1, 5, 7) {
        RESET_GAME_STATE();
        SET_FRAME_BUFFERS(Background.data(), Work.data());
        SET_CLIP_RECT(0, 0, 320, 200);
        Pattern.fill(9);
    }
    TypingHost Host;
    pc::Machine Machine;
    std::vector<uint8_t> Background = std::vector<uint8_t>(PlaneAllocation);
    std::vector<uint8_t> Work = std::vector<uint8_t>(PlaneAllocation);
    Animation Font;
    std::array<uint8_t, 88> Pattern{};
};

} // namespace game_test
