// The readers of the source formats of a data folder.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "compose.h"

// A fault in the data, with a message that names the file, the line or the resource.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each reader takes the text of one source file; Where names it in messages
// ("sprites/man_l.txt"). Folder is where an "include" of a palette is found.
SourceAnimation READ_SPRITE_TEXT(const std::string& Text, const std::string& Where);
SourcePalette READ_PALETTE_TEXT(const std::string& Text, const std::string& Where,
                                const std::string& Folder);
SourcePattern READ_PATTERN_TEXT(const std::string& Text, const std::string& Where);
SourceMap READ_MAP_TEXT(const std::string& Text, const std::string& Where);
std::vector<uint16_t> READ_MELODY_TEXT(const std::string& Text, const std::string& Where);

// The word of a note name ("A4" gives 880, "F#5", "Bb3"), or -1 for a name that is none.
int NOTE_WORD(const std::string& Name);

// Reads every source of the folder the archive needs, runs the registered generators for
// what the folder lacks, and lists in Missing every resource that has no source at all
// (pictures are only listed there; they are drawn later, by DRAW_PICTURES).
Sources READ_SOURCES(const std::string& Folder, std::vector<std::string>& Missing);

// The pictures of the archive: each from the folder's pictures/<name>.txt, else from its
// registered composition. A picture with neither is listed in Missing.
std::map<std::string, std::vector<uint8_t>>
DRAW_PICTURES(const std::string& Folder, const Sources& Data, std::vector<std::string>& Missing);

// Draws a pictures/<name>.txt description into 64,000 pixels.
void DRAW_PICTURE_TEXT(const std::string& Text, const std::string& Where, const Sources& Data,
                       uint8_t* Pixels);

// Helpers shared by the readers.
bool READ_FILE(const std::string& Path, std::string& Text);
std::vector<std::string> SPLIT_LINES(const std::string& Text);
std::vector<std::string> SPLIT_WORDS(const std::string& Line);
int PARSE_NUMBER(const std::string& Word, int Low, int High, const std::string& Where);
