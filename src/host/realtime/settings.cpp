/*
 * Finds, reads and rewrites a small text file of settings. Reading and writing the volume both
 * start from read_lines, so a file it refuses counts as one without lines. The percent check
 * serves the file and the command line alike.
 */
#include "host/realtime/settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "host/render/files.h"
#include "pc/platform.h"

namespace realtime {

namespace {

namespace fs = std::filesystem;

// The space belongs to the key: a line "volumes 5" does not match and is kept as another setting.
constexpr std::string_view VolumeKey = "volume ";
// A settings file is a few lines; anything longer is not one.
constexpr std::uintmax_t LongestFile = 64 * 1024;

// The null test comes first because getenv gives null for a variable that is not set.
bool absolute(const char* path) {
    return path && *path && fs::path(path).is_absolute();
}

// The file's lines, without their line breaks; none when it cannot be read.
std::vector<std::string> read_lines(const std::string& path) {
    std::error_code error;
    // The error_code overloads report failure without throwing; file_size then returns the largest
    // uintmax_t, which the size test refuses as well.
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > LongestFile) return {};
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Binary mode leaves the CR of a CR LF line break in place on every system.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace

std::optional<int> percent(std::string_view text) {
    // Three digits at most keep the sum below 1000, so it cannot overflow; "007" gives 7, "1000"
    // gives none.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 100) return std::nullopt;
    return value;
}

std::string settings_path(const char* xdg_config_home, const char* home) {
    if (absolute(xdg_config_home))
        return (fs::path(xdg_config_home) / "zumbrak/window.conf").string();
    if (absolute(home)) return (fs::path(home) / ".config/zumbrak/window.conf").string();
    return "";
}

std::string settings_path() {
    std::string beside = pc::platform::settings_beside_saves();
    if (!beside.empty()) return beside;
    return settings_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::optional<int> read_volume(const std::string& path) {
    for (const std::string& line : read_lines(path)) {
        // The first volume line decides: if its number is bad the result is none, even when a good
        // line follows.
        if (line.compare(0, VolumeKey.size(), VolumeKey) == 0)
            return percent(std::string_view(line).substr(VolumeKey.size()));
    }
    return std::nullopt;
}

bool write_volume(const std::string& path, int volume, std::string& error) {
    std::string text;
    bool written = false;
    for (const std::string& line : read_lines(path)) {
        if (line.compare(0, VolumeKey.size(), VolumeKey) == 0) {
            // Further volume lines are dropped: "volume 40", "x 1", "volume 60" written with 75
            // become "volume 75", "x 1".
            if (written) continue;
            text += std::string(VolumeKey) + std::to_string(volume) + "\n";
            written = true;
        } else {
            text += line + "\n";
        }
    }
    if (!written) text += std::string(VolumeKey) + std::to_string(volume) + "\n";
    std::error_code made;
    fs::path folder = fs::path(path).parent_path();
    // create_directories is true only when it made the folder, so one that was already there keeps
    // its permissions. The error code tells how the last of these calls went.
    if (!folder.empty() && !fs::exists(folder, made) && fs::create_directories(folder, made)) {
        // The folder holds the player's own settings: theirs alone.
        fs::permissions(folder, fs::perms::owner_all, made);
    }
    if (made) {
        error = "cannot make " + folder.string() + ": " + made.message();
        return false;
    }
    if (!render::write_file(path, text, render::Making::Replace)) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace realtime
