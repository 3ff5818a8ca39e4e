// Where every name is read from: the archive directory's offsets, the four loose files,
// and the report when the archive is missing.
#include "base/archive.h"
#include "base/directory.h"

#include <cstring>

#include "base/guard.h"
#include "support/scratch_fixture.h"

namespace {

using scratch::FILE_BYTES;
using scratch::PUT_FILE;
using scratch::Watcher;

class Archive : public scratch::Directory {};

// Names that match no entry, through case, a trailing space or being empty, get the last entry's
// offset. That is where end.rgb stops: 1014857 + 768 = 1015625.
TEST(ArchiveDirectory, OffsetsFollowFromTheSizes) {
    const struct {
        const char* Name;
        int32_t Offset;
    } Cases[] = {
        {"man_l.ani", 0},          {"clock.ani", 37893}, {"logo.rgb", 43069},
        {"sector04.are", 1014501}, {"end.rgb", 1014857}, {"end.pic", 1015625},
        {"LOGO.PIC", 1015625},     {"", 1015625},        {"man_l.ani ", 1015625},
    };
    for (const auto& Case : Cases) EXPECT_EQ(RESOURCE_OFFSET(Case.Name), Case.Offset) << Case.Name;
}

// FORMAT_SIZE gives 0 for a name whose format does not fix the size, and then only the table's own
// size counts.
TEST(ArchiveDirectory, SizesAreTheFormatsAndTheWholeArchiveIsExact) {
    uint32_t Total = 0;
    for (int I = 0; I < ArchiveEntryCount; I++) {
        const ArchiveEntry& Entry = ArchiveDirectory[I];
        uint32_t Format = FORMAT_SIZE(Entry.Name);
        if (I < ArchiveEntryCount - 1) {
            if (Format != 0) {
                EXPECT_EQ(Entry.Size, Format) << Entry.Name;
            }
            Total += Entry.Size;
        } else {
            // The last entry stores no size, so its length comes from the format: 1079625 -
            // 1015625 = 64000 bytes, the figure MARKED_ARCHIVE uses too.
            EXPECT_EQ(Entry.Size, 0u);
            Total += Format;
        }
    }
    EXPECT_EQ(Total, 1079625u);
}

// An archive whose every byte tells which resource it belongs to.
std::string MARKED_ARCHIVE() {
    // Each byte holds its entry's index, so whatever is read at an offset names the entry it came
    // from.
    std::string Bytes;
    for (int I = 0; I < ArchiveEntryCount; I++) {
        uint32_t Size = I < ArchiveEntryCount - 1 ? ArchiveDirectory[I].Size : 64000;
        Bytes.append(Size, char(I));
    }
    return Bytes;
}

TEST_F(Archive, ResourcesAreReadAtTheirOffsetsAndLooseFilesDirectly) {
    PUT_FILE("zumbrak.bin", MARKED_ARCHIVE());
    const char* const Loose[] = {"top10.hs", "sound.bin", "zumbrak.cfg", "zumbrak.end"};
    for (const char* Name : Loose) PUT_FILE(Name, std::string("loose ") + Name);
    pc::Machine Machine;
    const struct {
        const char* Name;
        int Marker;
    } Resources[] = {{"man_l.ani", 0},
                     {"clock.ani", 13},
                     {"sector04.are", 54},
                     {"end.pic", 56},
                     {"LOGO.PIC", 56}};
    for (const auto& Case : Resources) {
        pc::Stream* Stream = OPEN_RESOURCE(Case.Name, "rb");
        // Two equal bytes make the word the same in either byte order: marker 13 gives 13 + 13 *
        // 256 = 3341. An offset one byte early would mix in the marker of the entry before.
        EXPECT_EQ(pc::getw(Stream), Case.Marker | Case.Marker << 8) << Case.Name;
        CLOSE_FILE(Stream);
    }
    for (const char* Name : Loose) {
        pc::Stream* Stream = OPEN_RESOURCE(Name, "rb");
        char Text[40] = {};
        pc::fread(Text, 1, sizeof Text - 1, Stream);
        EXPECT_STREQ(Text, (std::string("loose ") + Name).c_str());
        CLOSE_FILE(Stream);
    }
    // Opening a resource that cannot be found ends on the error screen, so its absence shows that
    // the opens went through.
    EXPECT_FALSE(Watcher::ERROR_SCREEN(Machine));
}

// In capitals the name is neither a loose file nor a directory entry, so the read lands in the
// archive's last entry, marker 56, although a file of that very name lies in the folder.
TEST_F(Archive, LooseNamesMatchOnlyWholeAndInTheirOwnCase) {
    PUT_FILE("zumbrak.bin", MARKED_ARCHIVE());
    PUT_FILE("TOP10.HS", "loose");
    pc::Machine Machine;
    pc::Stream* Stream = OPEN_RESOURCE("TOP10.HS", "rb");
    EXPECT_EQ(pc::getw(Stream), 56 | 56 << 8);
    CLOSE_FILE(Stream);
}

// The 1 would show that OPEN_RESOURCE came back; the test below expects 0, from a run that ended
// inside the report.
int OpenMissing(int, char**) {
    OPEN_RESOURCE("man_l.ani", "rb");
    return 1;
}

TEST_F(Archive, AMissingArchiveIsReportedUnderTheResourceName) {
    // The report waits for a key, which this host presses. Without it the run would not get past
    // the error screen.
    Watcher Host;
    pc::Machine Machine(&Host);
    EXPECT_EQ(Machine.run(OpenMissing, {"zumbrak"}), 0);
    // The accented letters are compared as the raw bytes of the text screen. The literal is split
    // because the b after \xA3 would be read as one more hex digit.
    EXPECT_EQ(Watcher::MESSAGE(Machine), "Chyba pri otvoren\xA1 s\xA3"
                                         "boru 'man_l.ani' !");
}

} // namespace
