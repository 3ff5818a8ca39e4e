// The runtime's streams over real files in a scratch directory: text translation, word
// reads at the end, positioning, read-only files and writes that survive a crash.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "pc/machine.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using scratch::FILE_BYTES;
using scratch::PUT_FILE;

// The tests use bare file names, so they rely on the base class making the scratch directory the
// current one.
class Streams : public scratch::Folder {
  protected:
    // The names in the scratch directory, sorted.
    std::string listing() const {
        // A directory is read in no fixed order; the set sorts the names so that the result can be
        // compared.
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(Here)) names.insert(e.path().filename());
        std::string all;
        for (const auto& n : names) all += n + ";";
        return all;
    }
};

TEST_F(Streams, TextModeWritesCrLfAndReadsLfBack) {
    pc::Machine m;
    pc::Stream* out = pc::fopen("top10.hs", "wt");
    ASSERT_NE(out, nullptr);
    EXPECT_GE(pc::fputs("0103 one\n", out), 0);
    // The count is of the caller's bytes: three, although four reach the file once LF has become
    // CR LF.
    EXPECT_EQ(pc::fwrite("x\ny", 1, 3, out), 3u);
    EXPECT_EQ(pc::fclose(out), 0);
    EXPECT_EQ(FILE_BYTES("top10.hs"), "0103 one\r\nx\r\ny");
    // The close leaves no second file beside the finished one.
    EXPECT_EQ(listing(), "top10.hs;");

    pc::Stream* in = pc::fopen("top10.hs", "rt");
    ASSERT_NE(in, nullptr);
    char line[80];
    ASSERT_NE(pc::fgets(line, sizeof line, in), nullptr);
    EXPECT_STREQ(line, "0103 one\n");
    ASSERT_NE(pc::fgets(line, sizeof line, in), nullptr);
    EXPECT_STREQ(line, "x\n");
    // The line ended at its LF, so the end has not been met although only "y" remains.
    EXPECT_EQ(pc::feof(in), 0);
    ASSERT_NE(pc::fgets(line, sizeof line, in), nullptr);
    EXPECT_STREQ(line, "y");
    // The last line has no LF, so the read ran into the end while looking for one.
    EXPECT_NE(pc::feof(in), 0);
    EXPECT_EQ(pc::fgets(line, sizeof line, in), nullptr);
    EXPECT_STREQ(line, "y"); // nothing left: the buffer is not touched
    EXPECT_EQ(pc::fclose(in), 0);
}

TEST_F(Streams, TextReadKeepsALoneCrAndStopsAtCtrlZ) {
    // The literal is split because "af" are hex digits and would otherwise be read as part of the
    // \x1A escape.
    PUT_FILE("t", "a\rb\r\nc\r\x1A"
                  "after");
    pc::Machine m;
    pc::Stream* in = pc::fopen("t", "rt");
    char bytes[32] = {};
    // Only the CR before an LF is dropped. The CR after "b" goes, those after "a" and "c" stay,
    // and Ctrl-Z itself is not delivered: six bytes.
    EXPECT_EQ(pc::fread(bytes, 1, sizeof bytes, in), 6u);
    EXPECT_EQ(std::string(bytes, 6), "a\rb\nc\r");
    EXPECT_NE(pc::feof(in), 0);
    EXPECT_EQ(pc::getw(in), pc::Eof);

    pc::Stream* raw = pc::fopen("t", "rb");
    // Binary mode gives the file as it is: seven bytes, the Ctrl-Z and the five of "after".
    EXPECT_EQ(pc::fread(bytes, 1, sizeof bytes, raw), 13u);
    pc::fclose(raw);
    pc::fclose(in);
}

TEST_F(Streams, LineReadsFollowTheFgetsContract) {
    PUT_FILE("l", "abcdefg\nh");
    pc::Machine m;
    pc::Stream* in = pc::fopen("l", "rb");
    // Filled beforehand, so that the empty string expected below must have been written by the
    // call.
    char line[8] = "zzzzzzz";
    // Size 1 has room for the ending zero only: the call succeeds and consumes nothing.
    EXPECT_EQ(pc::fgets(line, 1, in), line);
    EXPECT_STREQ(line, "");
    // Size 5 takes four characters and the zero; the next call goes on at "e".
    EXPECT_EQ(pc::fgets(line, 5, in), line);
    EXPECT_STREQ(line, "abcd");
    EXPECT_EQ(pc::fgets(line, 8, in), line);
    EXPECT_STREQ(line, "efg\n");
    // Text that ends without an LF still counts as a line; only the call after it returns null.
    EXPECT_EQ(pc::fgets(line, 8, in), line);
    EXPECT_STREQ(line, "h");
    EXPECT_EQ(pc::fgets(line, 8, in), nullptr);
    pc::fclose(in);
}

TEST_F(Streams, WordsAreLittleEndianAndTheEndGivesMinusOne) {
    PUT_FILE("w", "\x01\x02\x03\x04\x05");
    pc::Machine m;
    pc::Stream* in = pc::fopen("w", "rb");
    EXPECT_EQ(pc::getw(in), 0x0201);
    EXPECT_EQ(pc::getw(in), 0x0403);
    EXPECT_EQ(pc::feof(in), 0);
    EXPECT_EQ(pc::getw(in), -1); // one byte left: not a word
    EXPECT_NE(pc::feof(in), 0);
    pc::fclose(in);

    // A word of FFFFh is -1 too; only the end flag tells them apart.
    PUT_FILE("ff", "\xFF\xFF");
    in = pc::fopen("ff", "rb");
    EXPECT_EQ(pc::getw(in), -1);
    EXPECT_EQ(pc::feof(in), 0);
    // The same value as before, but this time from the end of the file.
    EXPECT_EQ(pc::getw(in), -1);
    EXPECT_NE(pc::feof(in), 0);
    pc::fclose(in);
}

TEST_F(Streams, WordsWrittenReadBack) {
    pc::Machine m;
    pc::Stream* out = pc::fopen("zumbrak.cfg", "wb");
    EXPECT_EQ(pc::putw(0x0A64, out), 0x0A64);
    EXPECT_EQ(pc::putw(-2, out), -2);
    EXPECT_EQ(pc::fclose(out), 0);
    // The low byte comes first: 0A64h is 64 0A, and -2 is FFFEh, so FE FF.
    EXPECT_EQ(FILE_BYTES("zumbrak.cfg"), "\x64\x0A\xFE\xFF");
    pc::Stream* in = pc::fopen("zumbrak.cfg", "rb");
    EXPECT_EQ(pc::getw(in), 0x0A64);
    // The 16-bit word is sign-extended: FFFEh comes back as -2, not as 65,534.
    EXPECT_EQ(pc::getw(in), -2);
    pc::fclose(in);
}

TEST_F(Streams, SeekFromEachOriginAndRefuseANegativePosition) {
    PUT_FILE("s", "0123456789");
    pc::Machine m;
    pc::Stream* in = pc::fopen("s", "rb");
    // Reads fill two bytes; the third stays zero and ends the string for the comparison.
    char two[3] = {};
    struct Step {
        int32_t offset;
        int whence;
        const char* read;
    };
    // The steps build on each other, since SeekCur counts from where the last read stopped: 5
    // reads to 7; 10 - 3 = 7 reads to 9; 9 - 4 = 5 reads to 7; 7 + 1 = 8 reads to 10.
    const Step steps[] = {{5, pc::SeekSet, "56"},
                          {-3, pc::SeekEnd, "78"},
                          {-4, pc::SeekCur, "56"},
                          {1, pc::SeekCur, "89"}};
    for (const Step& s : steps) {
        EXPECT_EQ(pc::fseek(in, s.offset, s.whence), 0);
        EXPECT_EQ(pc::fread(two, 1, 2, in), 2u);
        EXPECT_STREQ(two, s.read) << s.offset << " from " << s.whence;
    }
    EXPECT_EQ(pc::feof(in), 0); // the last bytes were read, but no read met the end yet
    EXPECT_EQ(pc::fread(two, 1, 2, in), 0u);
    EXPECT_NE(pc::feof(in), 0);
    EXPECT_NE(pc::fseek(in, -1, pc::SeekSet), 0);
    // One byte before the start: 10 - 11 = -1.
    EXPECT_NE(pc::fseek(in, -11, pc::SeekEnd), 0);
    EXPECT_NE(pc::feof(in), 0); // a failed seek changes nothing
    // A seek that succeeds clears the end flag, even though the read before it had met the end.
    EXPECT_EQ(pc::fseek(in, 1, pc::SeekSet), 0);
    EXPECT_EQ(pc::feof(in), 0);
    EXPECT_EQ(pc::fread(two, 1, 2, in), 2u);
    EXPECT_STREQ(two, "12");
    pc::fclose(in);
}

TEST_F(Streams, AReadOnlyFileCannotBeOpenedForWriting) {
    PUT_FILE("top10.hs", "kept");
    ASSERT_EQ(chmod("top10.hs", 0444), 0);
    pc::Machine m;
    EXPECT_EQ(pc::fopen("top10.hs", "wt"), nullptr);
    EXPECT_EQ(pc::fopen("top10.hs", "wb"), nullptr);
    pc::Stream* in = pc::fopen("top10.hs", "rt");
    EXPECT_NE(in, nullptr);
    pc::fclose(in);
    EXPECT_EQ(FILE_BYTES("top10.hs"), "kept");
    // A refused open leaves no new file behind either.
    EXPECT_EQ(listing(), "top10.hs;");
}

TEST_F(Streams, AWriteNeverClosedLeavesTheOldFileWhole) {
    PUT_FILE("zumbrak.cfg", "old!");
    {
        // The inner scope destroys the machine while the stream is still open, which must discard
        // the writing rather than finish it.
        pc::Machine m;
        pc::Stream* out = pc::fopen("zumbrak.cfg", "wb");
        ASSERT_NE(out, nullptr);
        pc::fwrite("new contents", 1, 12, out);
        pc::fputs("more", out);
        // Until the close, other readers of the name see the old contents.
        EXPECT_EQ(FILE_BYTES("zumbrak.cfg"), "old!");
    }
    EXPECT_EQ(FILE_BYTES("zumbrak.cfg"), "old!");
    EXPECT_EQ(listing(), "zumbrak.cfg;");
}

TEST_F(Streams, TheProgramExitClosesAndKeepsWhatWasWritten) {
    PUT_FILE("zumbrak.end", "old");
    // Rights that differ from the usual default, so that the check at the end shows they were
    // carried over to the new contents.
    ASSERT_EQ(chmod("zumbrak.end", 0640), 0);
    pc::Machine m;
    pc::Stream* out = pc::fopen("zumbrak.end", "wt");
    pc::fputs("new\n", out);
    // Finishes open streams as fclose would, in contrast to destroying the machine with a stream
    // open.
    m.dos.close_all();
    EXPECT_EQ(FILE_BYTES("zumbrak.end"), "new\r\n");
    // The pointer is used again after close_all, so the runtime must still recognise it and answer
    // with an error.
    EXPECT_EQ(pc::fclose(out), pc::Eof); // already closed
    struct stat st;
    ASSERT_EQ(stat("zumbrak.end", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A file-size limit makes the buffer's way to the disk fail with EFBIG: the runtime takes
// the signal that would end the process for a failed write.
TEST_F(Streams, AWritePastTheFileSizeLimitFailsTheCloseAndKeepsTheOldFile) {
    PUT_FILE("big", "old");
    // The default action ends the process. Setting it before the machine exists makes the test
    // independent of a disposition inherited from the parent.
    std::signal(SIGXFSZ, SIG_DFL);
    pc::Machine m;
    pc::Stream* out = pc::fopen("big", "wb");
    ASSERT_NE(out, nullptr);

    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // Only the soft limit is lowered, because a process without privileges could not raise the
    // hard limit again.
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string data(100, 'x');
    // The result is left unchecked: a buffered write may accept the data, and the failure has to
    // show at the close.
    pc::fwrite(data.data(), 1, data.size(), out);
    int closed = pc::fclose(out);
    // Restored before the checks, as the limit holds for the whole process, including files the
    // test framework may write.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(closed, pc::Eof);
    EXPECT_EQ(FILE_BYTES("big"), "old");
    EXPECT_EQ(listing(), "big;");
}

// The clean-up belongs to the start of a run, so the program itself has nothing to do.
int do_nothing(int, char**) {
    return 0;
}

// New files of processes that were stopped before their close are removed when a program
// starts; another running copy's, and names of other shapes, stay.
TEST_F(Streams, AtStartNewFilesOfStoppedProgramsAreRemoved) {
    // A process id that no longer exists: the child ends at once, and waitpid reaps it, since a
    // zombie would still count as a process. _exit keeps the child from running the parent's exit
    // handlers.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    // The second child sleeps until the kill below and plays the other running copy.
    pid_t other = fork();
    if (other == 0) {
        pause();
        _exit(0);
    }
    std::string dead = std::to_string(gone), alive = std::to_string(other);
    // The first two are leftovers of the dead process. The next two belong to living ones, the
    // other child and this test. The last four name the dead process but break the pattern: no
    // leading dot, no number, no file name, another ending.
    for (const std::string& name :
         {".top10.hs." + dead + "-1.new", ".zumbrak.cfg." + dead + "-12.new",
          ".top10.hs." + alive + "-2.new", ".top10.hs." + std::to_string(getpid()) + "-3.new",
          "top10.hs." + dead + "-4.new", ".top10.hs." + dead + ".new", "." + dead + "-5.new",
          ".top10.hs." + dead + "-6.old"})
        PUT_FILE(name, "half");
    pc::Machine m;
    EXPECT_EQ(m.run(do_nothing, {"GAME"}), 0);
    // The child is ended before the check, so it is gone whatever the check finds.
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(Here)) names.insert(e.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{
                         ".top10.hs." + alive + "-2.new",
                         ".top10.hs." + std::to_string(getpid()) + "-3.new",
                         "top10.hs." + dead + "-4.new",
                         ".top10.hs." + dead + ".new",
                         "." + dead + "-5.new",
                         ".top10.hs." + dead + "-6.old",
                     }));
}

TEST_F(Streams, OpenRefusesWhatItCannotServe) {
    PUT_FILE("f", "x");
    fs::create_directory("d");
    pc::Machine m;
    EXPECT_EQ(pc::fopen("missing", "rb"), nullptr);
    // Linux itself lets a directory be opened for reading, so the refusal has to come from the
    // runtime.
    EXPECT_EQ(pc::fopen("d", "rb"), nullptr);
    EXPECT_EQ(pc::fopen("d", "wb"), nullptr);
    // Update and append modes are not supported, even for a file that exists.
    EXPECT_EQ(pc::fopen("f", "r+"), nullptr);
    EXPECT_EQ(pc::fopen("f", "ab"), nullptr);
    EXPECT_EQ(pc::fopen("nowhere/f", "wb"), nullptr);
    EXPECT_EQ(FILE_BYTES("f"), "x");
}

TEST_F(Streams, ExistsFindsFilesWhateverTheirRights) {
    PUT_FILE("f", "x");
    // With no rights at all the file may not be opened, so an existence test that tries to open it
    // would miss it.
    ASSERT_EQ(chmod("f", 0), 0);
    fs::create_directory("d");
    pc::Machine m;
    EXPECT_EQ(pc::file_exists("f"), 1);
    EXPECT_EQ(pc::file_exists("d"), 0);
    EXPECT_EQ(pc::file_exists("missing"), 0);
}

// The search folder, as DOS's APPEND: a read or an existence test of a name that the
// current directory lacks finds the folder's file; the current directory's own comes first,
// writes stay in it, and a name with a folder of its own is not looked for there.
TEST_F(Streams, ASearchFolderIsReadWhereTheCurrentDirectoryHasNoSuchFile) {
    fs::create_directory("data");
    PUT_FILE("data/zumbrak.bin", "archive");
    PUT_FILE("data/top10.hs", "theirs");
    PUT_FILE("top10.hs", "mine");
    pc::Machine m;
    // Returns "(none)" for a failed open, which keeps it apart from an empty file.
    auto READ = [](const char* name) {
        pc::Stream* in = pc::fopen(name, "rb");
        if (!in) return std::string("(none)");
        char bytes[16] = {};
        size_t got = pc::fread(bytes, 1, sizeof bytes, in);
        pc::fclose(in);
        return std::string(bytes, got);
    };
    EXPECT_EQ(READ("zumbrak.bin"), "(none)");
    EXPECT_EQ(pc::file_exists("zumbrak.bin"), 0);

    m.dos.set_search_folder("data");
    EXPECT_EQ(READ("zumbrak.bin"), "archive");
    EXPECT_EQ(pc::file_exists("zumbrak.bin"), 1);
    EXPECT_EQ(READ("top10.hs"), "mine");
    // The "./" already counts as a folder in the name, so the search folder is not tried.
    EXPECT_EQ(READ("./zumbrak.bin"), "(none)");
    EXPECT_EQ(pc::file_exists("missing"), 0);

    // The name exists only in the search folder, yet the write creates it in the current
    // directory, where it hides the folder's file from then on.
    pc::Stream* out = pc::fopen("zumbrak.bin", "wb");
    ASSERT_NE(out, nullptr);
    pc::fputs("new", out);
    EXPECT_EQ(pc::fclose(out), 0);
    EXPECT_EQ(FILE_BYTES("zumbrak.bin"), "new");
    EXPECT_EQ(FILE_BYTES("data/zumbrak.bin"), "archive");
    EXPECT_EQ(READ("zumbrak.bin"), "new");
}

TEST_F(Streams, WrongDirectionCallsDoNothing) {
    PUT_FILE("f", "abcd");
    pc::Machine m;
    pc::Stream* in = pc::fopen("f", "rb");
    // The item count has no error value, so 0 stands for the refusal; the other calls return Eof.
    EXPECT_EQ(pc::fwrite("zz", 1, 2, in), 0u);
    EXPECT_EQ(pc::fputs("zz", in), pc::Eof);
    EXPECT_EQ(pc::putw(1, in), pc::Eof);
    pc::fclose(in);
    pc::Stream* out = pc::fopen("g", "wb");
    char c;
    EXPECT_EQ(pc::fread(&c, 1, 1, out), 0u);
    EXPECT_EQ(pc::getw(out), pc::Eof);
    // The refused reads do not spoil the stream: it closes normally and leaves an empty file.
    EXPECT_EQ(pc::fclose(out), 0);
    EXPECT_EQ(FILE_BYTES("f"), "abcd");
    EXPECT_EQ(FILE_BYTES("g"), "");
}

TEST_F(Streams, FileCallsAreCharged) {
    PUT_FILE("f", "abcd");
    pc::Machine m;
    uint64_t before = m.main_clock();
    pc::Stream* in = pc::fopen("f", "rb");
    char bytes[4];
    pc::fread(bytes, 1, 4, in);
    pc::fseek(in, 0, pc::SeekSet);
    pc::fclose(in);
    // Open, read, seek and close cost one FileCall each; the four bytes read add nothing.
    EXPECT_EQ(m.main_clock() - before, 4 * pc::cost::FileCall);
}

} // namespace
