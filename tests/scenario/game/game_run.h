// Games played through the headless runner on the small "basic" archive, and what the
// runs leave behind: shots, tones, files.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/directory.h"
#include "support/headless_run.h"

namespace game_scenario {

inline std::filesystem::path FIXTURE(const std::string& Name) {
    return std::filesystem::path(ZUMBRAK_BINARY_DIR) / "tests" / "data" / "basic" / Name;
}

inline std::string READ_FILE(const std::filesystem::path& Path) {
    std::ifstream File(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(File), {});
}

// The fixture archive with "sector00.are" replaced by 16 rows of map text ('#' wall, '.'
// floor, 'o' disk, 'P', 'M', 'K', 'E', 'C'); rows not given are wall.
inline std::string ARCHIVE_WITH_SECTOR0(const std::vector<std::string>& Rows) {
    std::string Archive = READ_FILE(FIXTURE("zumbrak.bin"));
    size_t Cells = RESOURCE_OFFSET("sector00.are") + 4;
    for (int R = 0; R < 16; R++) {
        for (int C = 0; C < 22; C++) {
            char Ch = R < int(Rows.size()) && C < int(Rows[R].size()) ? Rows[R][C] : '#';
            const std::string Marks = "#.o";
            uint8_t Code = Ch == 'P'   ? 10
                           : Ch == 'M' ? 11
                           : Ch == 'K' ? 12
                           : Ch == 'E' ? 13
                           : Ch == 'C' ? 14
                                       : uint8_t(Marks.find(Ch));
            Archive[Cells + R * 22 + C] = char(Code);
        }
    }
    return Archive;
}

// Ten entries that any score above 0 beats.
inline std::string LOW_SCORES() {
    std::string Table;
    for (int I = 0; I < 10; I++) Table += "0000 nobody\r\n";
    return Table;
}

inline std::string SETTINGS(int16_t Speed) {
    return std::string{char(Speed & 0xFF), char((Speed >> 8) & 0xFF)};
}

// A run of the game on the fixture: the archive (or a variant of it), the melody, a score
// table and the game speed.
inline support::RunPlan GAME(const std::string& Script, double Until = 60,
                             const std::string& Archive = "", int16_t Speed = 0) {
    support::RunPlan Setup;
    Setup.script = Script;
    Setup.time = 1000000;
    Setup.until = Until;
    Setup.files = {FIXTURE("sound.bin")};
    if (Archive.empty())
        Setup.files.push_back(FIXTURE("zumbrak.bin"));
    else
        Setup.contents["zumbrak.bin"] = Archive;
    Setup.contents["top10.hs"] = LOW_SCORES();
    Setup.contents["zumbrak.cfg"] = SETTINGS(Speed);
    return Setup;
}

// After the game: the high-score page (a name when the score made the table, else any
// key), then Exit from the main menu.
inline std::string LEAVE(int At, const char* Name = nullptr) {
    std::ostringstream Script;
    if (Name)
        Script << "at " << At << " type \"" << Name << "\"\n+300 tap Enter\n";
    else
        Script << "at " << At << " tap Space\n";
    Script << "+2500 tap Up\n+800 tap Space\n";
    return Script.str();
}

inline bool NEAR(double Hertz, double Wanted) {
    return std::fabs(Hertz - Wanted) < 1.0;
}

// Times (us) at which the speaker log holds the tones in this order, each next one
// within the given microseconds of the one before.
inline std::vector<uint64_t> FIND_TONES(const std::vector<support::Tone>& Log,
                                        const std::vector<double>& Tones, uint64_t Within) {
    std::vector<uint64_t> Found;
    for (size_t I = 0; I + Tones.size() <= Log.size(); I++) {
        bool Match = true;
        for (size_t K = 0; K < Tones.size() && Match; K++) {
            Match = NEAR(Log[I + K].hertz, Tones[K]) &&
                    (K == 0 || Log[I + K].microseconds - Log[I + K - 1].microseconds <= Within);
        }
        if (Match) Found.push_back(Log[I].microseconds);
    }
    return Found;
}

// The clock's click on every change of the value shown: 2000 Hz for 5 ms.
inline std::vector<uint64_t> CLOCK_CLICKS(const std::vector<support::Tone>& Log) {
    return FIND_TONES(Log, {2002.0, 0.0}, 6000);
}

inline uint32_t PIXEL(const render::Image& Shot, int X, int Y) {
    return Shot.pixels.at(size_t(Y) * Shot.width + X);
}

inline bool SAME_AREA(const render::Image& A, const render::Image& B, int X, int Y, int W, int H) {
    for (int Row = Y; Row < Y + H; Row++) {
        for (int Column = X; Column < X + W; Column++) {
            if (PIXEL(A, Column, Row) != PIXEL(B, Column, Row)) return false;
        }
    }
    return true;
}

inline int BRIGHTEST(const render::Image& Shot) {
    int Most = 0;
    for (uint32_t P : Shot.pixels) {
        for (int Shift : {0, 8, 16}) Most = std::max(Most, int((P >> Shift) & 0xFF));
    }
    return Most;
}

} // namespace game_scenario
