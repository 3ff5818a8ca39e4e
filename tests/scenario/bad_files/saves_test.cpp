// A save the program may not make: a read-only table gives the open-failure report and
// stays as it was.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bad_files.h"

namespace bad_files {
namespace {

namespace fs = std::filesystem;

// Runs zumbrak-headless in a fresh folder holding the files; Prepare sees the folder
// before the run. A run ended by a signal has the status -1.
support::RunResult RUN_PREPARED(const std::map<std::string, std::string>& Files,
                                const std::string& Script, void (*Prepare)(const fs::path&)) {
    support::RunResult Result;
    char Pattern[] = "/tmp/zumbrak_saves_XXXXXX";
    if (!mkdtemp(Pattern)) return Result;
    fs::path Dir = Pattern;
    Result.dir = Dir;
    Result.out = Dir / "out";
    Result.keep = std::shared_ptr<void>(nullptr, [Dir](void*) { fs::remove_all(Dir); });
    std::map<std::string, std::string> All = Files;
    All.emplace("zumbrak.bin", FIXTURE("zumbrak.bin"));
    All.emplace("sound.bin", FIXTURE("sound.bin"));
    All.emplace("script.txt", Script);
    for (const auto& [Name, Bytes] : All) std::ofstream(Dir / Name, std::ios::binary) << Bytes;
    fs::create_directories(Result.out);
    Prepare(Dir);
    pid_t Child = fork();
    if (Child == 0) {
        if (chdir(Dir.c_str()) != 0) _exit(120);
        execl(ZUMBRAK_HEADLESS, ZUMBRAK_HEADLESS, "--script", "script.txt", "--out", "out",
              "--time", "852076800", "--until", "600", static_cast<char*>(nullptr));
        _exit(121);
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    if (WIFEXITED(Status)) Result.status = WEXITSTATUS(Status);
    return Result;
}

TEST(CrashSafeSaves, AReadOnlyTableGivesTheOpenFailureReport) {
    std::string Old;
    for (int I = 0; I < 10; I++) Old += "0001 Old" + std::to_string(I) + "\r\n";
    support::RunResult Run = RUN_PREPARED(
        {{"top10.hs", Old}}, PlayScript + std::string("+3000 tap Space\n"),
        [](const fs::path& Dir) {
            fs::permissions(Dir / "top10.hs",
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        });
    EXPECT_EQ(Run.status, 0);
    EXPECT_EQ(REPORT(Run), "Chyba pri otvoren\u00ed s\u00faboru 'top10.hs' !");
    EXPECT_EQ(Run.file("top10.hs"), Old);
}

} // namespace
} // namespace bad_files
