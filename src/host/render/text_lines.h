// The text screen as UTF-8, for captures and the terminal.
#pragma once

#include <string>

#include "pc/machine.h"

namespace render {

// The text cells as UTF-8, one line per row, trailing blanks cut.
std::string text_lines(const pc::Display& display);

} // namespace render
