/*
 * Writes small melody files, loads them and checks the note buffer word by word. A file is a row
 * of little-endian 16-bit words; the loader counts the whole ones, cuts what exceeds the buffer
 * and puts -1 after the last. The buffer comes from the machine's memory and the caller frees it,
 * which the free-memory check confirms.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "base/guard.h"
#include "machine/keyboard.h"
#include "machine/music.h"
#include "machine/music_load.h"
#include "main.h"
#include "pc/machine.h"

namespace {

// Runs in a folder of its own: the melody is read from the current directory.
class MusicFile : public ::testing::Test {
  protected:
    void SetUp() override {
        Previous = std::filesystem::current_path();
        // The process id gives test runs at the same time separate folders.
        Folder = std::filesystem::temp_directory_path() /
                 ("zumbrak_music_" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        std::filesystem::current_path(Folder);
        RESET_GAME_STATE();
    }
    void TearDown() override {
        // Leaves the folder before deleting it, so the process is not left in a directory that no
        // longer exists.
        std::filesystem::current_path(Previous);
        std::filesystem::remove_all(Folder);
        RESET_GAME_STATE();
    }
    static void Write(const std::vector<uint8_t>& Bytes) {
        // Opening truncates the file, so a short case keeps nothing of a longer one; the unnamed
        // stream closes at the end of the statement.
        std::ofstream("sound.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    }
    static std::vector<uint8_t> Words(int Count) {
        std::vector<uint8_t> Bytes;
        for (int I = 0; I < Count; I++) {
            Bytes.push_back(uint8_t(I * 2));
            // I >> 7 is the high byte of I * 2: word 200 is 400, stored as 90 01. The values
            // differ from word to word, so a shifted copy shows, and none is FFFF.
            Bytes.push_back(uint8_t(I >> 7));
        }
        return Bytes;
    }

    std::filesystem::path Previous, Folder;
};

struct LoadCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
    uint16_t Count;
};

TEST_F(MusicFile, CountsWholeWordsAndEndsThemWithFFFF) {
    const LoadCase Cases[] = {
        {"four words", {0xD0, 0x07, 0x00, 0x00, 0x70, 0x03, 0x00, 0x00}, 4},
        {"five bytes", {0xD0, 0x07, 0x70, 0x03, 0x55}, 2},
        {"empty", {}, 0},
        {"9,999 words", Words(9999), 9999},
        {"12,000 words: cut to the buffer", Words(12000), 9999},
    };
    for (const LoadCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Before the free-memory reading and the load, so that both concern this case's machine.
        pc::Machine Machine;
        Write(Case.Bytes);
        uint32_t Free = pc::coreleft();
        LOAD_MUSIC();
        // Must stop on a mismatch: the loop below indexes the file's bytes by NoteCount and could
        // run past them.
        ASSERT_EQ(NoteCount, Case.Count);
        const int16_t* Notes = SharedState.NoteBuffer;
        for (int I = 0; I < NoteCount; I++) {
            // D0 07 gives 0x07D0, that is 2000.
            int16_t Word = int16_t(Case.Bytes[2 * I] | Case.Bytes[2 * I + 1] << 8);
            ASSERT_EQ(Notes[I], Word) << I;
        }
        EXPECT_EQ(Notes[NoteCount], -1);
        // A full buffer has no slot after the end mark; in a shorter one the rest must be zero.
        if (NoteCount + 1 < NoteBufferLength) {
            EXPECT_EQ(Notes[NoteCount + 1], 0);
        }
        FREE_BLOCK(SharedState.NoteBuffer);
        EXPECT_EQ(pc::coreleft(), Free);
    }
}

} // namespace
