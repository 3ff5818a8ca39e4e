// A whole data folder: the source of every resource the archive directory lists.
#include <cstring>

#include "base/directory.h"
#include "sources.h"

namespace {

// Cuts at the last dot: "logo.rgb" gives "logo" here and "rgb" from EXTENSION_OF. A name without a
// dot comes back whole from both.
std::string BASE_OF(const std::string& Name) {
    return Name.substr(0, Name.rfind('.'));
}
std::string EXTENSION_OF(const std::string& Name) {
    return Name.substr(Name.rfind('.') + 1);
}

} // namespace

// Reads in two passes: first the folder's own files, then generators for the palettes and
// animations that had none. An absent source is noted in Missing and reading goes on, so the user
// sees the full list. Pictures match no branch here; DRAW_PICTURES handles them once the rest is
// complete.
Sources READ_SOURCES(const std::string& Folder, std::vector<std::string>& Missing) {
    Sources Data;
    std::vector<std::string> Palettes, Animations;
    for (const ArchiveEntry& Entry : ArchiveDirectory) {
        std::string Name = Entry.Name;
        std::string Extension = EXTENSION_OF(Name);
        std::string Text;
        if (Extension == "ani") {
            std::string Where = "sprites/" + BASE_OF(Name) + ".txt";
            if (READ_FILE(Folder + "/" + Where, Text))
                Data.Animations[Name] = READ_SPRITE_TEXT(Text, Where);
            else
                Animations.push_back(Name);
        } else if (Extension == "rgb") {
            std::string Where = "palettes/" + BASE_OF(Name) + ".txt";
            if (READ_FILE(Folder + "/" + Where, Text))
                Data.Palettes[Name] = READ_PALETTE_TEXT(Text, Where, Folder + "/palettes");
            else
                Palettes.push_back(Name);
        } else if (Extension == "bck" || Extension == "set" || Extension == "atr") {
            // The pattern's file keeps the resource's extension, as in
            // "patterns/mainmenu.bck.txt", because three extensions share this folder and the base
            // name alone could be ambiguous.
            std::string Where = "patterns/" + Name + ".txt";
            if (READ_FILE(Folder + "/" + Where, Text))
                Data.Patterns[Name] = READ_PATTERN_TEXT(Text, Where);
            else
                Missing.push_back(Name + " (" + Where + ")");
        } else if (Extension == "are") {
            std::string Where = "maps/" + BASE_OF(Name) + ".txt";
            if (READ_FILE(Folder + "/" + Where, Text))
                Data.Maps[Name] = READ_MAP_TEXT(Text, Where);
            else
                Missing.push_back(Name + " (" + Where + ")");
        }
    }
    // Generators run once everything written by hand is in, palettes first.
    for (const std::string& Name : Palettes) {
        // A generator receives Data as filled so far. A palette generator can rely on the folder's
        // own records, but on another generated palette only if the directory lists that one
        // earlier.
        auto Found = PALETTE_GENERATORS().find(Name);
        if (Found != PALETTE_GENERATORS().end())
            Data.Palettes[Name] = Found->second(Data);
        else
            Missing.push_back(Name + " (palettes/" + BASE_OF(Name) + ".txt)");
    }
    // Palettes are finished by now, so an animation generator may look up colours whether they
    // were read or generated. Among generated animations, directory order again decides which ones
    // it can see.
    for (const std::string& Name : Animations) {
        auto Found = ANIMATION_GENERATORS().find(Name);
        if (Found != ANIMATION_GENERATORS().end())
            Data.Animations[Name] = Found->second(Data);
        else
            Missing.push_back(Name + " (sprites/" + BASE_OF(Name) + ".txt)");
    }
    // The melody belongs to "sound.bin" rather than to the archive's entries, so it is read apart
    // from the directory loop.
    std::string Text;
    if (READ_FILE(Folder + "/music/melody.txt", Text))
        Data.Melody = READ_MELODY_TEXT(Text, "music/melody.txt");
    else
        Missing.push_back("sound.bin (music/melody.txt)");
    return Data;
}
