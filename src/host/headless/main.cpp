// zumbrak-headless: the game on virtual time, with scripted keys and captures.
#include "main.h"
#include "host/headless/runner.h"

int main(int argc, char** argv) {
    return headless::headless_main(argc, argv, MAIN);
}
