// The screen a run ends on, as DOS left it: the program's last text screen, with what the
// program wrote to standard output printed at the cursor, where DOS's console put it. The
// window keeps showing it until a key or closing the window, as a DOS screen stayed
// where it was after its program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace realtime {

class EndScreen {
  public:
    // `output` is the program's standard output as the host received it, in UTF-8.
    EndScreen(const pc::Display& last, const std::string& output);
    // The screen at this clock: the blink of the characters and of the cursor go on.
    const pc::Display& at(uint64_t clock);

  private:
    void print(uint8_t character);

    pc::Display display_;
    std::vector<uint16_t> cells_;
};

} // namespace realtime
