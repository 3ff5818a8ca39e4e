// Whether the game's directory takes the files it saves: tried by making one there, as the
// player who runs the game (root passes by every mode, so the test plays another user).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/realtime/saving.h"

namespace {

namespace fs = std::filesystem;

// What files_are_kept says of the folder, asked by a user who is not root: "" when files
// are kept, else the reason.
std::string asked_by_a_player(const fs::path& folder) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(1);
        std::string reason;
        if (realtime::files_are_kept(folder.string(), reason)) reason.clear();
        _exit(write(pipe_ends[1], reason.data(), reason.size()) < 0 ? 1 : 0);
    }
    close(pipe_ends[1]);
    std::string reason;
    char buffer[256];
    for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        reason.append(buffer, size_t(got));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? reason : "the check did not run";
}

TEST(Saving, AFolderThatTakesNoNewFileIsFound) {
    fs::path root = fs::temp_directory_path() / ("zumbrak-saving-" + std::to_string(getpid()));
    fs::remove_all(root);
    for (const char* name : {"open", "read-only"}) fs::create_directories(root / name);
    chmod((root / "open").c_str(), 0777);
    chmod((root / "read-only").c_str(), 0555);
    chmod(root.c_str(), 0755);
    EXPECT_EQ(asked_by_a_player(root / "open"), "");
    EXPECT_EQ(asked_by_a_player(root / "read-only"), "Permission denied");
    EXPECT_EQ(asked_by_a_player(root / "gone"), "No such file or directory");
    // Nothing is left behind by the try.
    EXPECT_TRUE(fs::is_empty(root / "open"));
    fs::remove_all(root);
}

} // namespace
