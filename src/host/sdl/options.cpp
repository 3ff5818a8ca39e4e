/*
 * Sorts the command line in one pass into the record file, the replay file and the game's
 * arguments, which keep their order, and stops at the first error with the options partly filled.
 */
#include "host/sdl/options.h"

namespace sdlhost {

bool parse_window_options(int argc, char** argv, WindowOptions& options, std::string& error) {
    options.arguments = {argc > 0 ? argv[0] : "zumbrak"};
    for (int i = 1; i < argc; i++) {
        std::string argument = argv[i];
        if (argument == "--") {
            options.arguments.insert(options.arguments.end(), argv + i + 1, argv + argc);
            break;
        }
        if (argument != "--record" && argument != "--replay") {
            options.arguments.push_back(argument);
            continue;
        }
        std::string& file = argument == "--record" ? options.record : options.replay;
        // An empty name counts as missing, because an empty string means "not given" in the
        // options and the test for a second use relies on that.
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            error = argument + " needs a file";
            return false;
        }
        if (!file.empty()) {
            error = argument + " is given twice";
            return false;
        }
        file = argv[++i];
    }
    return true;
}

} // namespace sdlhost
