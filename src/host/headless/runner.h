// zumbrak-headless: runs a program on the emulated PC with the headless host.
//
//   zumbrak-headless [--script FILE] [--out DIR] [--time EPOCH] [--until SECONDS]
//                    [--name NAME] [-- ARGS...]
//
// --name is the program's own name, its argv[0] (by default the name the runner was
// started by).
//
// The exit status is the program's; 2 when the command line or the script is not
// understood (before the program starts) or a capture or an end file cannot be written,
// however the run ended; else 3 when the run is stopped at --until.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/script/file.h"

namespace headless {

using Entry = int (*)(int, char**);

inline constexpr int StatusRunnerError = 2;
inline constexpr double DefaultUntilSeconds = 600;
using script::MaxEpoch;
using script::MaxRunSeconds;
using script::MaxScriptBytes;

struct Run {
    std::string script; // the script's text
    std::filesystem::path out_dir = ".";
    std::optional<int64_t> epoch; // the calendar time the program sees at start
    double until_seconds = DefaultUntilSeconds;
    std::vector<std::string> arguments; // the program's argument vector, argv[0] first
    std::FILE* output = stdout;         // the program's standard output
    std::FILE* errors = stderr;         // the runner's messages
};

// Runs the entry point on a fresh machine as the run describes; returns the exit status.
int run_program(Entry entry, const Run& run);

// Reads the runner's command line into a run; false, with a message, when it is not
// understood.
bool parse_command_line(int argc, char** argv, Run& run, std::string& error);

// The whole runner: command line, script file, run.
int headless_main(int argc, char** argv, Entry entry);

} // namespace headless
