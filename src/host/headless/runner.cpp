// The runner's command line and one run of the program under the headless host.
#include "host/headless/runner.h"

#include "host/headless/host.h"
#include "host/script/file.h"
#include "host/script/script.h"
#include "pc/clocks.h"
#include "pc/machine.h"

namespace headless {

namespace {

constexpr const char* Usage =
    "usage: zumbrak-headless [--script FILE] [--out DIR] [--time EPOCH] [--until SECONDS] "
    "[--name NAME] [-- ARGS...]";

} // namespace

int run_program(Entry entry, const Run& run) {
    script::Script script = script::parse_script(run.script);
    if (script.error_line) {
        std::fprintf(run.errors, "zumbrak-headless: %s\n", script.error.c_str());
        return StatusRunnerError;
    }
    // The error code keeps a failure from being thrown. A directory that already exists is not an
    // error.
    std::error_code error;
    std::filesystem::create_directories(run.out_dir, error);
    if (error) {
        std::fprintf(run.errors, "zumbrak-headless: cannot make %s: %s\n",
                     run.out_dir.string().c_str(), error.message().c_str());
        return StatusRunnerError;
    }
    HostSettings settings;
    settings.script = std::move(script);
    settings.out_dir = run.out_dir;
    // The cast drops the fraction of a clock. It checks no range: the seconds must not be negative
    // and the product must fit 64 bits.
    settings.until_clock = uint64_t(run.until_seconds * double(pc::ClocksPerSecond));
    settings.output = run.output;
    settings.errors = run.errors;
    HeadlessHost host(std::move(settings));
    pc::Machine machine(&host);
    if (run.epoch) machine.dos.set_calendar(*run.epoch);
    int status = machine.run(entry, run.arguments);
    std::fflush(run.output);
    // A capture or an end file that is missing fails the run, however the run ended.
    if (!host.outputs_written()) return StatusRunnerError;
    return status;
}

bool parse_command_line(int argc, char** argv, Run& run, std::string& error) {
    // The name goes in before the options are read, so arguments[0] exists for --name to replace.
    run.arguments = {argc > 0 ? argv[0] : "zumbrak-headless"};
    std::string script_path;
    for (int i = 1; i < argc; i++) {
        std::string option = argv[i];
        // What follows goes to the program unread, even if it looks like an option: "--out shots
        // -- --out" sets out_dir to shots and hands the program "--out".
        if (option == "--") {
            run.arguments.insert(run.arguments.end(), argv + i + 1, argv + argc);
            break;
        }
        // Checked before the value is looked for, so an unknown word at the end is reported as
        // unknown and not as lacking a value.
        if (option != "--script" && option != "--out" && option != "--time" &&
            option != "--until" && option != "--name") {
            error = "unknown argument " + script::shown(option);
            return false;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        // The next word is taken as the value whatever it is, "--" included.
        const char* value = argv[++i];
        if (option == "--script") {
            script_path = value;
        } else if (option == "--out") {
            run.out_dir = value;
        } else if (option == "--name") {
            run.arguments[0] = value;
        } else if (option == "--time") {
            run.epoch = script::epoch_of(value);
            if (!run.epoch) {
                error = script::epoch_refused(value);
                return false;
            }
        } else {
            // Only --until is left here, since the test above has turned away other names.
            std::optional<double> seconds = script::run_seconds_of(value);
            if (!seconds) {
                error = script::run_seconds_refused(value);
                return false;
            }
            run.until_seconds = *seconds;
        }
    }
    // Read after the loop, so that mistakes on the command line are reported first and the last
    // --script given is the one opened.
    return script_path.empty() || script::read_script_file(script_path, run.script, error);
}

int headless_main(int argc, char** argv, Entry entry) {
    Run run;
    std::string error;
    if (!parse_command_line(argc, argv, run, error)) {
        std::fprintf(stderr, "zumbrak-headless: %s\n%s\n", error.c_str(), Usage);
        return StatusRunnerError;
    }
    return run_program(entry, run);
}

} // namespace headless
