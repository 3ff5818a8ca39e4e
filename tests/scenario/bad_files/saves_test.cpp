// Saves that survive the program being stopped during the write: the operating system
// kills the runner (SIGXFSZ) as soon as a write passes a file-size limit, at every point
// of the new file, and the old table or settings are found whole. A read-only table gives
// the open-failure report.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bad_files.h"

namespace bad_files {
namespace {

namespace fs = std::filesystem;

struct Killable {
    support::RunResult Run;
    int Signal = 0; // the signal that ended the runner, 0 when it exited
};

// Runs zumbrak-headless in a fresh folder holding the files; FileLimit bounds every file
// the run writes (RLIM_INFINITY: none). Prepare sees the folder before the run.
Killable RUN_LIMITED(const std::map<std::string, std::string>& Files, const std::string& Script,
                     rlim_t FileLimit, void (*Prepare)(const fs::path&) = nullptr) {
    Killable Result;
    char Pattern[] = "/tmp/zumbrak_saves_XXXXXX";
    if (!mkdtemp(Pattern)) return Result;
    fs::path Dir = Pattern;
    Result.Run.dir = Dir;
    Result.Run.out = Dir / "out";
    Result.Run.keep = std::shared_ptr<void>(nullptr, [Dir](void*) { fs::remove_all(Dir); });
    std::map<std::string, std::string> All = Files;
    All.emplace("zumbrak.bin", FIXTURE("zumbrak.bin"));
    All.emplace("sound.bin", FIXTURE("sound.bin"));
    All.emplace("script.txt", Script);
    for (const auto& [Name, Bytes] : All) std::ofstream(Dir / Name, std::ios::binary) << Bytes;
    fs::create_directories(Result.Run.out);
    if (Prepare) Prepare(Dir);
    pid_t Child = fork();
    if (Child == 0) {
        if (chdir(Dir.c_str()) != 0) _exit(120);
        rlimit Limit{FileLimit, FileLimit};
        setrlimit(RLIMIT_FSIZE, &Limit);
        execl(ZUMBRAK_HEADLESS, ZUMBRAK_HEADLESS, "--script", "script.txt", "--out", "out",
              "--time", "852076800", "--until", "600", static_cast<char*>(nullptr));
        _exit(121);
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    if (WIFSIGNALED(Status)) Result.Signal = WTERMSIG(Status);
    if (WIFEXITED(Status)) Result.Run.status = WEXITSTATUS(Status);
    return Result;
}

// Ten lines with low scores: the game's score of the play script enters the table.
std::string LOW_TABLE() {
    std::string Table;
    for (int I = 0; I < 10; I++) Table += "0001 Old" + std::to_string(I) + "\r\n";
    return Table;
}

TEST(CrashSafeSaves, AKilledScoreWriteLeavesTheOldTableWhole) {
    std::string Old = LOW_TABLE();
    // The settings file is there already, so that the first write of the run is the table.
    for (rlim_t Limit : {rlim_t(0), rlim_t(1), rlim_t(40), rlim_t(100)}) {
        Killable Killed =
            RUN_LIMITED({{"top10.hs", Old}, {"zumbrak.cfg", WORD(0)}}, PlayScript, Limit);
        EXPECT_EQ(Killed.Signal, SIGXFSZ) << Limit;
        EXPECT_EQ(Killed.Run.file("top10.hs"), Old) << Limit;
        size_t Files = 0;
        for (const auto& Entry : fs::directory_iterator(Killed.Run.dir))
            Files += !Entry.is_directory();
        EXPECT_EQ(Files, 5u) << Limit << ": a half-written file was left beside the table";
    }
    Killable Whole = RUN_LIMITED({{"top10.hs", Old}}, PlayScript, RLIM_INFINITY);
    EXPECT_EQ(Whole.Signal, 0);
    EXPECT_EQ(Whole.Run.status, 0);
    EXPECT_NE(Whole.Run.file("top10.hs").find("0002 Ab\r\n"), std::string::npos);
}

// The game speed page moves the value from 5; the write at shutdown is killed at its
// first or second byte.
TEST(CrashSafeSaves, AKilledSettingsWriteLeavesTheOldWord) {
    const char* SpeedScript = "at 6000 tap Down\n+300 tap Down\n+300 tap Space\n"
                              "+2000 press Right\n+300 release Right\n+200 tap Space\n"
                              "+2000 tap Up\n+300 tap Up\n+300 tap Up\n+300 tap Space\n";
    std::string Old = WORD(5);
    for (rlim_t Limit : {rlim_t(0), rlim_t(1)}) {
        Killable Killed = RUN_LIMITED({{"zumbrak.cfg", Old}}, SpeedScript, Limit);
        EXPECT_EQ(Killed.Signal, SIGXFSZ) << Limit;
        EXPECT_EQ(Killed.Run.file("zumbrak.cfg"), Old) << Limit;
    }
    Killable Whole = RUN_LIMITED({{"zumbrak.cfg", Old}}, SpeedScript, RLIM_INFINITY);
    EXPECT_EQ(Whole.Signal, 0);
    EXPECT_TRUE(FINISHED_EVEN(Whole.Run)) << Whole.Run.final_text();
    std::string Saved = Whole.Run.file("zumbrak.cfg");
    ASSERT_EQ(Saved.size(), 2u);
    EXPECT_GT(uint8_t(Saved[0]), 5);
}

TEST(CrashSafeSaves, AReadOnlyTableGivesTheOpenFailureReport) {
    std::string Old = LOW_TABLE();
    Killable Run = RUN_LIMITED({{"top10.hs", Old}}, PlayScript + std::string("+3000 tap Space\n"),
                               RLIM_INFINITY, [](const fs::path& Dir) {
                                   fs::permissions(Dir / "top10.hs", fs::perms::owner_read |
                                                                         fs::perms::group_read |
                                                                         fs::perms::others_read);
                               });
    EXPECT_EQ(Run.Signal, 0);
    EXPECT_EQ(Run.Run.status, 0);
    EXPECT_EQ(REPORT(Run.Run), "Chyba pri otvoren\u00ed s\u00faboru 'top10.hs' !");
    EXPECT_EQ(Run.Run.file("top10.hs"), Old);
}

} // namespace
} // namespace bad_files
