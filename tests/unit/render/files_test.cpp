// Output files and links planted at their names: a new capture only where nothing is, a
// replaced file renamed over the name, and never a write through a link.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/render/files.h"
#include "host/render/render.h"
#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;

// Plants a file, a link or nothing at an output name, has the renderer write there, and then looks
// at the name itself and at both link targets. The fixture gives each test a fresh folder holding
// "victim", which existing links point to, and leaves "made" absent for dangling ones. A write
// that followed a link would change "victim" or bring "made" into being, so both tests end by
// checking the two.
class OutputFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders; the removal clears what an earlier run under the same id left.
        folder_ = fs::temp_directory_path() / ("zumbrak-files-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "out");
        std::ofstream(folder_ / "victim") << "mine";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // What stands at the name before the write.
    void plant(const std::string& what, const fs::path& name) {
        // A word matching none of these lines, such as "nothing", leaves the name free.
        if (what == "old file") std::ofstream(name) << "old";
        if (what == "link to a file") fs::create_symlink(folder_ / "victim", name);
        if (what == "dangling link") fs::create_symlink(folder_ / "made", name);
    }
    std::string text(const fs::path& path) { return support::RunResult::file_text(path); }

    fs::path folder_;
};

TEST_F(OutputFiles, NewAndReplacedNamesNeverWriteThroughALink) {
    const struct {
        render::Making how;
        const char* there;
        bool written;
    } cases[] = {
        {render::Making::New, "nothing", true},
        {render::Making::New, "old file", false},
        {render::Making::New, "link to a file", false},
        {render::Making::New, "dangling link", false},
        {render::Making::Replace, "nothing", true},
        {render::Making::Replace, "old file", true},
        {render::Making::Replace, "link to a file", true},
        {render::Making::Replace, "dangling link", true},
    };
    int number = 0;
    for (const auto& c : cases) {
        fs::path name = folder_ / "out" / ("file" + std::to_string(number++));
        plant(c.there, name);
        // Cleared so that a stale EEXIST from earlier calls cannot pass for this one's.
        errno = 0;
        bool written = render::write_file(name.string(), "bytes", c.how);
        std::string what = std::string(c.there) + (c.how == render::Making::New ? ", new" : "");
        EXPECT_EQ(written, c.written) << what;
        if (written) {
            // symlink_status looks at the name itself; a status that followed links would also
            // accept a link to "victim".
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name))) << what;
            EXPECT_EQ(text(name), "bytes") << what;
        } else {
            EXPECT_EQ(errno, EEXIST) << what;
        }
        EXPECT_EQ(text(folder_ / "victim"), "mine") << what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "made"))) << what;
    }
    // No file written beside is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "out"), {}), number);
}

TEST_F(OutputFiles, NumberedCapturesSkipEveryTakenName) {
    render::Image image{2, 1, {0xFF0000, 0x00FF00}};
    std::string prefix = (folder_ / "out" / "zumbrak").string();
    // With 000 and 001 taken by links, the first capture gets 002 and the next 003.
    plant("dangling link", prefix + "000.png");
    plant("link to a file", prefix + "001.png");
    int error = 0;
    EXPECT_EQ(render::write_numbered_png(prefix, image, error), prefix + "002.png");
    EXPECT_EQ(support::read_png(prefix + "002.png").pixels, image.pixels);
    EXPECT_EQ(render::write_numbered_png(prefix, image, error), prefix + "003.png");
    EXPECT_EQ(text(folder_ / "victim"), "mine");
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "made")));

    // Fills 004 to 999, so no three-digit number is left to try.
    for (int n = 4; n < 1000; n++) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.png", n);
        plant("old file", prefix + name);
    }
    EXPECT_EQ(render::write_numbered_png(prefix, image, error), "");
    EXPECT_EQ(error, EEXIST);
    // Here the folder "zumbrak-missing" does not exist: the error must be ENOENT, not that of a
    // taken name.
    EXPECT_EQ(render::write_numbered_png(prefix + "-missing/z", image, error), "");
    EXPECT_EQ(error, ENOENT);
}

} // namespace
