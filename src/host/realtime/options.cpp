/*
 * Sorts the command line in one pass from left to right: the window's own options fill their
 * fields, the rest goes to options.arguments in its order. The first error ends the pass and
 * leaves the fields set so far as they are.
 */
#include "host/realtime/options.h"

#include "host/realtime/settings.h"

namespace realtime {

bool parse_window_options(int argc, char** argv, WindowOptions& options, std::string& error) {
    options.arguments = {argc > 0 ? argv[0] : "zumbrak"};
    for (int i = 1; i < argc; i++) {
        std::string argument = argv[i];
        if (argument == "--") {
            options.arguments.insert(options.arguments.end(), argv + i + 1, argv + argc);
            break;
        }
        if (argument == "--keep-running") {
            if (options.keep_running) {
                error = argument + " is given twice";
                return false;
            }
            options.keep_running = true;
            continue;
        }
        // From here on a null file stands for --volume, which the next test lets through.
        std::string* file = argument == "--record"   ? &options.record
                            : argument == "--replay" ? &options.replay
                                                     : nullptr;
        if (!file && argument != "--volume") {
            options.arguments.push_back(argument);
            continue;
        }
        // An empty value is refused because an empty name means "not given" to the test below. The
        // value is not looked at otherwise: "--record --replay" records to a file called
        // "--replay".
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            error = argument + (file ? " needs a file" : " needs a number from 0 to 100");
            return false;
        }
        if (file ? !file->empty() : options.volume.has_value()) {
            error = argument + " is given twice";
            return false;
        }
        std::string value = argv[++i];
        if (file) {
            *file = value;
            continue;
        }
        options.volume = percent(value);
        if (!options.volume) {
            error = "--volume takes a whole number from 0 to 100, not " + value;
            return false;
        }
    }
    return true;
}

} // namespace realtime
