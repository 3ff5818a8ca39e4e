// What mkdata reads from a data folder, and the pictures composed from it.
//
// Every record is keyed by its resource name as the archive knows it: "logo.rgb",
// "man_l.ani", "mainmenu.bck", "sector00.are". A composition reads what it needs through the
// lookups below, which stop mkdata with a message naming what is missing.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

inline constexpr int PictureWidth = 320;
inline constexpr int PictureHeight = 200;
inline constexpr int PicturePixels = PictureWidth * PictureHeight;
inline constexpr int MapColumns = 22;
inline constexpr int MapRows = 16;

// 256 x (red, green, blue), each 0-255.
using SourcePalette = std::array<uint8_t, 768>;
// 11 rows x 8 palette indices.
using SourcePattern = std::array<uint8_t, 88>;
// 16 rows x 22 cell codes, row by row: the cell in column c, row r is r x 22 + c.
using SourceMap = std::array<uint8_t, MapColumns * MapRows>;

struct SourceFrame {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels; // Width x Height palette indices, row by row; 0 transparent
    std::string Label;           // the optional label of its "frame" line
};

using SourceAnimation = std::vector<SourceFrame>;

struct Sources {
    std::map<std::string, SourcePalette> Palettes;
    std::map<std::string, SourceAnimation> Animations;
    std::map<std::string, SourcePattern> Patterns;
    std::map<std::string, SourceMap> Maps;
    std::vector<uint16_t> Melody; // the words of "sound.bin"
};

const SourcePalette& PALETTE_OF(const Sources& Data, const std::string& Name);
const SourceAnimation& ANIMATION_OF(const Sources& Data, const std::string& Name);
const SourceFrame& FRAME_OF(const Sources& Data, const std::string& Name, int Index);
const SourcePattern& PATTERN_OF(const Sources& Data, const std::string& Name);
const SourceMap& MAP_OF(const Sources& Data, const std::string& Name);

// Draws the named 320 x 200 picture ("logo.pic") into Pixels (64,000 bytes, zero on entry);
// false when no composition is registered under that name.
bool COMPOSE_PICTURE(const std::string& Name, const Sources& Data, uint8_t* Pixels);

// The game's art registers its compositions and generators from its own source files:
//   static const RegisterComposition Logo("logo.pic", DRAW_LOGO);
// A data folder's own source for a resource (pictures/logo.txt, sprites/disk.txt,
// palettes/logo.txt) always wins; a registered generator makes a resource only where the
// folder has none, so test fixtures never depend on the game's art.
using Composition = void (*)(const Sources& Data, uint8_t* Pixels);
using AnimationGenerator = SourceAnimation (*)(const Sources& Data);
using PaletteGenerator = SourcePalette (*)(const Sources& Data);

struct RegisterComposition {
    RegisterComposition(const char* Name, Composition Draw);
};
struct RegisterAnimation {
    RegisterAnimation(const char* Name, AnimationGenerator Make);
};
struct RegisterPalette {
    RegisterPalette(const char* Name, PaletteGenerator Make);
};

// The registered generators, by resource name.
const std::map<std::string, AnimationGenerator>& ANIMATION_GENERATORS();
const std::map<std::string, PaletteGenerator>& PALETTE_GENERATORS();
