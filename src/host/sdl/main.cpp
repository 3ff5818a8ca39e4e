// zumbrak: the game in its window, in the current directory, with its own command line.
#include <string>
#include <vector>

#include "host/sdl/host.h"
#include "main.h"

int main(int argc, char** argv) {
    sdlhost::SdlHost host;
    if (!host.open()) return 1;
    std::vector<std::string> arguments(argv, argv + argc);
    int status;
    {
        pc::Machine machine(&host);
        status = machine.run(MAIN, arguments);
    }
    host.close();
    return status;
}
