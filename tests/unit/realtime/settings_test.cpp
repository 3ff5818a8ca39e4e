// The window's own settings file: where it is kept, the volume read back, the lines it does
// not know kept, and a place where it cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "host/realtime/settings.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using scratch::FILE_BYTES;
using scratch::PUT_FILE;

// An absolute first argument wins. An empty or relative one gives way to .config under home, so
// "relative" with "/home/p" gives a path below /home/p/.config. With no absolute home to fall back
// on, the result is an empty path.
TEST(SettingsPath, TheConfigurationFolderIsTakenOnlyWhenAbsolute) {
    struct Case {
        const char *xdg, *home;
        std::string path;
    };
    const Case cases[] = {
        {"/x/config", "/home/p", "/x/config/zumbrak/window.conf"},
        {"", "/home/p", "/home/p/.config/zumbrak/window.conf"},
        {"relative", "/home/p", "/home/p/.config/zumbrak/window.conf"},
        {nullptr, "home", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Streaming a null char pointer is undefined behaviour, so a null argument is shown as a
        // dash.
        EXPECT_EQ(realtime::settings_path(c.xdg, c.home), c.path)
            << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
}

using Settings = scratch::Folder;

TEST_F(Settings, TheVolumeIsKeptWithTheLinesItDoesNotKnow) {
    std::string path = (Here / "config/zumbrak/window.conf").string();
    // A missing file gives no value, which must stay distinct from the stored volume of 0 read
    // back at the end.
    EXPECT_EQ(realtime::read_volume(path), std::nullopt);
    std::string error;
    ASSERT_TRUE(realtime::write_volume(path, 70, error)) << error;
    EXPECT_EQ(FILE_BYTES(path), "volume 70\n");
    EXPECT_EQ(realtime::read_volume(path), 70);
    // The folder made for the file is the player's alone.
    EXPECT_EQ(fs::status(Here / "config/zumbrak").permissions() & fs::perms::all,
              fs::perms::owner_all);
    // The first volume line counts, so 5 is read and not 9. Writing puts the new value in that
    // line's place, drops the later duplicate and ends the CR LF line with a plain LF; the order
    // stays.
    PUT_FILE(path, "scale 3\r\nvolume 5\nvolume 9\n# mine\n");
    EXPECT_EQ(realtime::read_volume(path), 5);
    ASSERT_TRUE(realtime::write_volume(path, 0, error)) << error;
    EXPECT_EQ(FILE_BYTES(path), "scale 3\nvolume 0\n# mine\n");
    EXPECT_EQ(realtime::read_volume(path), 0);
}

TEST_F(Settings, AVolumeThatIsNoPercentageCountsAsNone) {
    // In turn: above 100, below 0, no number, text after the number, a capital in the key, and
    // hexadecimal.
    for (const char* text : {"volume 101\n", "volume -5\n", "volume\n", "volume 5 %\n",
                             "Volume 50\n", "volume 0x20\n"}) {
        PUT_FILE("window.conf", text);
        EXPECT_EQ(realtime::read_volume("window.conf"), std::nullopt) << text;
    }
}

TEST_F(Settings, AFolderThatCannotBeMadeIsSaid) {
    // A plain file already has the folder's name, so the folder cannot be made. The error must
    // mention it and the file must keep its bytes.
    PUT_FILE("zumbrak", "a file where the folder should be");
    std::string error;
    EXPECT_FALSE(realtime::write_volume((Here / "zumbrak/window.conf").string(), 50, error));
    EXPECT_NE(error.find("zumbrak"), std::string::npos) << error;
    EXPECT_EQ(FILE_BYTES("zumbrak"), "a file where the folder should be");
}

} // namespace
