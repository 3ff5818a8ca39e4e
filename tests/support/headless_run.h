// Running a program under the headless host from a test, and reading what it left.
//
//   support::RunPlan plan;
//   plan.script = "at 1000 tap Enter\n+500 shot menu\n";
//   plan.files = {support::game_file("zumbrak.bin")};
//   support::RunResult run = support::run_headless(plan);   // the zumbrak-headless program
//   EXPECT_EQ(run.status, 0);
//   EXPECT_NE(run.shot_text("menu").find("Play"), std::string::npos);
//
// Every run gets a fresh temporary directory: the program runs in `dir` (the files the run
// names are copied there first), the captures, final.txt and speaker.log go to `out`. The
// directory is removed when the last copy of the result goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/headless/runner.h"
#include "host/render/render.h"

namespace support {

// Script lines that wait for the game's main menu after the start: the logo stays still a
// while, and then the menu does; the lines after them count from the menu.
inline const char* const WaitForMenu = "wait still 1000 # the logo\n"
                                       "wait still 1000 # the main menu\n";

struct RunPlan {
    std::string script = {};                          // the script's text
    std::vector<std::string> arguments = {};          // the program's, after argv[0]
    std::optional<int64_t> time = {};                 // --time EPOCH
    std::optional<double> until = {};                 // --until SECONDS (the runner's default: 600)
    std::vector<std::filesystem::path> files = {};    // copied into the run directory by name
    std::map<std::string, std::string> contents = {}; // written into the run directory: name, bytes
};

// One change of the speaker, as speaker.log gives it.
struct Tone {
    uint64_t microseconds;
    double hertz; // 0 for silence
};

struct RunResult {
    int status = -1;
    std::string output; // the program's standard output
    std::string errors; // the runner's standard error
    std::filesystem::path dir;
    std::filesystem::path out;
    std::shared_ptr<void> keep; // the temporary directory lives as long as this

    std::string final_text() const { return file_text(out / "final.txt"); }
    std::string shot_text(const std::string& name) const {
        return file_text(out / (name + ".txt"));
    }
    render::Image shot(const std::string& name) const;
    std::vector<Tone> speaker() const;
    // The moments, in microseconds, at which the script's waits were met, in order.
    std::vector<uint64_t> waits_met() const;
    // A file the program left in its directory ("" when there is none).
    std::string file(const std::string& name) const { return file_text(dir / name); }
    static std::string file_text(const std::filesystem::path& path);
};

// True once the zumbrak-headless program is built; tests of the whole game skip without it.
bool headless_available();

// Runs zumbrak-headless as a separate process. Without the program the status is -1.
RunResult run_headless(const RunPlan& plan);

// Runs an entry point of the test's own in this process under the same host, in the same
// kind of directory (the process's working directory is the run's directory meanwhile).
RunResult run_in_process(headless::Entry entry, const RunPlan& plan);

// A file that the build made for the game (the archive, the music), to copy into a run.
std::filesystem::path game_file(const std::string& name);
// A file that the build made from a test fixture's data folder (tests/data/<fixture>).
std::filesystem::path fixture_file(const std::string& fixture, const std::string& name);

// Reads a PNG as 0xRRGGBB pixels; an empty image when it cannot be read.
render::Image read_png(const std::filesystem::path& path);

// The lines of a script that are actions, not comments.
std::vector<std::string> action_lines(const std::string& script);

// Parses speaker.log text.
std::vector<Tone> parse_speaker_log(const std::string& text);

} // namespace support
