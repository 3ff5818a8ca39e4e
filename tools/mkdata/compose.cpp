// The registry of the game's compositions and generators, and the lookups they use.
#include "compose.h"

#include "sources.h"

namespace {

// Function-local maps, so that registrations from other files' static objects find them
// built whatever the order of initialisation.
std::map<std::string, Composition>& COMPOSITIONS() {
    static std::map<std::string, Composition> Table;
    return Table;
}
std::map<std::string, AnimationGenerator>& ANIMATION_TABLE() {
    static std::map<std::string, AnimationGenerator> Table;
    return Table;
}
std::map<std::string, PaletteGenerator>& PALETTE_TABLE() {
    static std::map<std::string, PaletteGenerator> Table;
    return Table;
}

// Finds a record by name without ever adding one. The result refers to the element inside Records,
// so it stays usable only while that map and entry live. What is the kind of record for the
// message: a missing "logo.rgb" gives "no palette 'logo.rgb'".
template <class Table>
const typename Table::mapped_type& LOOK_UP(const Table& Records, const std::string& Name,
                                           const char* What) {
    auto Found = Records.find(Name);
    if (Found == Records.end()) throw DataError(std::string("no ") + What + " '" + Name + "'");
    return Found->second;
}

} // namespace

RegisterComposition::RegisterComposition(const char* Name, Composition Draw) {
    // Assigning through [] means a name registered twice keeps the later entry. Across source
    // files the order of static initialisation is not fixed, so each name must be registered once
    // for the result to be predictable.
    COMPOSITIONS()[Name] = Draw;
}
RegisterAnimation::RegisterAnimation(const char* Name, AnimationGenerator Make) {
    ANIMATION_TABLE()[Name] = Make;
}
RegisterPalette::RegisterPalette(const char* Name, PaletteGenerator Make) {
    PALETTE_TABLE()[Name] = Make;
}

const std::map<std::string, AnimationGenerator>& ANIMATION_GENERATORS() {
    return ANIMATION_TABLE();
}
const std::map<std::string, PaletteGenerator>& PALETTE_GENERATORS() {
    return PALETTE_TABLE();
}

// False means just that the name is unregistered, and Pixels is then untouched. A record the
// composition fails to find is reported by DataError from the lookups, which passes through here
// to the caller.
bool COMPOSE_PICTURE(const std::string& Name, const Sources& Data, uint8_t* Pixels) {
    auto Found = COMPOSITIONS().find(Name);
    if (Found == COMPOSITIONS().end()) return false;
    Found->second(Data, Pixels);
    return true;
}

const SourcePalette& PALETTE_OF(const Sources& Data, const std::string& Name) {
    return LOOK_UP(Data.Palettes, Name, "palette");
}
const SourceAnimation& ANIMATION_OF(const Sources& Data, const std::string& Name) {
    return LOOK_UP(Data.Animations, Name, "animation");
}
const SourceFrame& FRAME_OF(const Sources& Data, const std::string& Name, int Index) {
    const SourceAnimation& Frames = ANIMATION_OF(Data, Name);
    // The size is cast to int so that a negative Index is compared as a signed number. With 3
    // frames, 0 to 2 pass and 3 throws; an animation without frames has no valid index.
    if (Index < 0 || Index >= static_cast<int>(Frames.size()))
        throw DataError("'" + Name + "' has no frame " + std::to_string(Index));
    return Frames[Index];
}
const SourcePattern& PATTERN_OF(const Sources& Data, const std::string& Name) {
    return LOOK_UP(Data.Patterns, Name, "pattern");
}
const SourceMap& MAP_OF(const Sources& Data, const std::string& Name) {
    return LOOK_UP(Data.Maps, Name, "map");
}
