// The archive and the music file, resource by resource, each at its exact size.
#include "build.h"

#include "base/directory.h"
#include "sources.h"

namespace {

// Appends the low 16 bits, low byte first: 300 becomes the bytes 44 and 1. Higher bits are dropped
// without an error, so callers must keep values within 65,535.
void PUT_WORD(std::vector<uint8_t>& Bytes, int Word) {
    Bytes.push_back(static_cast<uint8_t>(Word & 0xFF));
    Bytes.push_back(static_cast<uint8_t>((Word >> 8) & 0xFF));
}

std::string EXTENSION_OF(const std::string& Name) {
    // For a name without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole name comes
    // back.
    return Name.substr(Name.rfind('.') + 1);
}

// Works for each of the source tables and for the picture set. The result refers into the table,
// so it lives only as long as the table does.
template <class Table>
const typename Table::mapped_type& SOURCE(const Table& Records, const std::string& Name) {
    auto Found = Records.find(Name);
    if (Found == Records.end()) throw DataError(Name + ": no source");
    return Found->second;
}

} // namespace

// Six frames of 15 x 13 take 2 + 6 * (4 + 195) = 1196 bytes. CHECK_SOURCES calls this too, just to
// measure the result.
std::vector<uint8_t> ENCODE_ANIMATION(const SourceAnimation& Frames) {
    std::vector<uint8_t> Bytes;
    PUT_WORD(Bytes, static_cast<int>(Frames.size()));
    for (const SourceFrame& Frame : Frames) {
        PUT_WORD(Bytes, Frame.Width);
        PUT_WORD(Bytes, Frame.Height);
        Bytes.insert(Bytes.end(), Frame.Pixels.begin(), Frame.Pixels.end());
    }
    return Bytes;
}

std::vector<uint8_t> BUILD_ARCHIVE(const Sources& Data, const PictureSet& Pictures) {
    std::vector<uint8_t> Archive;
    for (int I = 0; I < ArchiveEntryCount; I++) {
        const ArchiveEntry& Entry = ArchiveDirectory[I];
        std::string Name = Entry.Name;
        std::string Extension = EXTENSION_OF(Name);
        std::vector<uint8_t> Bytes;
        if (Extension == "ani") {
            Bytes = ENCODE_ANIMATION(SOURCE(Data.Animations, Name));
        } else if (Extension == "rgb") {
            const SourcePalette& Colours = SOURCE(Data.Palettes, Name);
            Bytes.assign(Colours.begin(), Colours.end());
        } else if (Extension == "pic") {
            Bytes = SOURCE(Pictures, Name);
        } else if (Extension == "are") {
            const SourceMap& Cells = SOURCE(Data.Maps, Name);
            PUT_WORD(Bytes, MapColumns);
            PUT_WORD(Bytes, MapRows);
            Bytes.insert(Bytes.end(), Cells.begin(), Cells.end());
        } else {
            // Every other extension is looked up as a pattern, so an entry of a new kind needs its
            // own branch above.
            const SourcePattern& Pattern = SOURCE(Data.Patterns, Name);
            Bytes.assign(Pattern.begin(), Pattern.end());
        }
        // The last entry is measured against FORMAT_SIZE, the earlier ones against the directory's
        // Size.
        uint32_t Size = I == ArchiveEntryCount - 1 ? FORMAT_SIZE(Entry.Name) : Entry.Size;
        // Checked before appending, so the error names the resource that is off instead of letting
        // it shift all that follow.
        if (Bytes.size() != Size)
            throw DataError(Name + ": " + std::to_string(Bytes.size()) +
                            " bytes, the archive directory needs exactly " + std::to_string(Size));
        Archive.insert(Archive.end(), Bytes.begin(), Bytes.end());
    }
    // Catches a directory whose sizes do not add up to the fixed total even though each resource
    // matched its own.
    if (Archive.size() != ArchiveBytes)
        throw DataError("zumbrak.bin: " + std::to_string(Archive.size()) + " bytes, not " +
                        std::to_string(ArchiveBytes));
    return Archive;
}

std::vector<uint8_t> BUILD_SOUND(const std::vector<uint16_t>& Melody) {
    std::vector<uint8_t> Bytes;
    // Only the melody's words are written: no count in front and no end mark behind.
    for (uint16_t Word : Melody) PUT_WORD(Bytes, Word);
    return Bytes;
}

void CHECK_SOURCES(const Sources& Data, bool Relaxed) {
    for (const ArchiveEntry& Entry : ArchiveDirectory) {
        auto Found = Data.Animations.find(Entry.Name);
        // Passes over entries of other kinds and animations without a source; BUILD_ARCHIVE is
        // what rejects a missing one.
        if (Found == Data.Animations.end()) continue;
        CHECK_ANIMATION(Entry.Name, Found->second, Relaxed);
        size_t Size = ENCODE_ANIMATION(Found->second).size();
        if (Size != Entry.Size)
            throw DataError(std::string(Entry.Name) + ": " + std::to_string(Size) +
                            " bytes, the archive directory needs exactly " +
                            std::to_string(Entry.Size));
    }
    if (!Relaxed)
        for (const auto& [Name, Cells] : Data.Maps) CHECK_MAP(Name, Cells);
    // The upper limit holds in relaxed mode too: 9999 words pass and 10000 throw. Only the empty
    // melody is let through there.
    if (Data.Melody.size() > static_cast<size_t>(MelodyCapacity))
        throw DataError("sound.bin: " + std::to_string(Data.Melody.size()) +
                        " notes, the player holds at most " + std::to_string(MelodyCapacity));
    if (Data.Melody.empty() && !Relaxed) throw DataError("sound.bin: the melody has no notes");
}
