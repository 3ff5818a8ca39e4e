// What the fuzz targets share: a folder of their own as the current directory, the game's
// files in it, runs under the headless host, and the checks that turn a quiet fault into
// a crash libFuzzer reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/headless/runner.h"
#include "resources/animation.h"

namespace fuzz {

// Makes a fresh folder the current directory. Called once, from LLVMFuzzerInitialize.
void ENTER_SCRATCH_FOLDER();

void PUT_FILE(const char* Name, const uint8_t* Data, size_t Size);
void PUT_FILE(const char* Name, const std::string& Bytes);
void REMOVE_FILE(const char* Name);

// Copies the game's archive and melody, as the build made them, into the folder.
void PUT_GAME_FILES();
// The game's archive with its bytes from Offset on replaced by the data: a resource
// there reads exactly the data, however short or long.
void PATCH_ARCHIVE(int32_t Offset, const uint8_t* Data, size_t Size);

// The fourteen animations, loaded as the program's start-up loads them.
AniObject* LOAD_ANIMATION_SET();

// The two planes and the palette, registered with the blitter, with mode 13h set and
// the whole screen as the clipping rectangle; and the way back to text mode with all
// three freed.
struct Graphics {
    uint8_t* Background;
    uint8_t* Work;
    uint8_t* Palette;
};
Graphics OPEN_GRAPHICS();
void CLOSE_GRAPHICS(Graphics& Planes);

// What a run that showed the error screen ends with: the host switches the PC off there.
inline constexpr int ReportShown = 77;

// Runs the entry under the headless host with the script; the run's exit status. A run
// still going after UntilSeconds of virtual time hangs: that is reported as a crash.
int RUN(headless::Entry Entry, const std::string& Script, double UntilSeconds);

// A crash with a message, for a broken rule that no sanitizer sees.
[[noreturn]] void FAULT(const char* What);

// The heap as the finish screen sees it: a program that returns normally has given back
// every block it took.
void EXPECT_ALL_FREED(uint32_t StartFree);

// A small deterministic generator, seeded from the input, for the keys of a run.
struct Dice {
    uint32_t State;
    explicit Dice(const uint8_t* Data, size_t Size);
    uint32_t ROLL(uint32_t Sides);
};

} // namespace fuzz
