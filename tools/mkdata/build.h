// Turning the sources into the game's files, with every check the game relies on.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "compose.h"

inline constexpr uint32_t ArchiveBytes = 1079625;
inline constexpr int MelodyCapacity = 9999; // the note buffer's words, less the end mark

using PictureSet = std::map<std::string, std::vector<uint8_t>>;

// The ".ani" bytes of an animation: the count, then per frame width, height and pixels.
std::vector<uint8_t> ENCODE_ANIMATION(const SourceAnimation& Frames);

// Throws DataError naming the resource when a rule is broken. Relaxed leaves out the rules
// of the game's own data (frame counts and shapes, the font's glyphs, the map rules); the
// size of every resource is always checked, since every later offset follows from it.
void CHECK_ANIMATION(const std::string& Name, const SourceAnimation& Frames, bool Relaxed);
void CHECK_MAP(const std::string& Name, const SourceMap& Cells);

// Every rule above for the sources the folder has, the size of each animation among them,
// and the melody's length; runs before the pictures are drawn.
void CHECK_SOURCES(const Sources& Data, bool Relaxed);

// "zumbrak.bin": every resource of the directory, back to back, each at its exact size.
std::vector<uint8_t> BUILD_ARCHIVE(const Sources& Data, const PictureSet& Pictures);
// "sound.bin": the melody's words, little-endian.
std::vector<uint8_t> BUILD_SOUND(const std::vector<uint16_t>& Melody);
