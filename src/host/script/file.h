// A script file as every host reads it, and the calendar times a run may start at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace script {

// The program's calendar is a 32-bit count of seconds since 1970.
inline constexpr int64_t MaxEpoch = INT32_MAX;

// A calendar time as a run is given it (the runner's --time, a record's "# time" line):
// decimal digits alone, 0 to MaxEpoch. False, with a message that starts with `what`,
// when the text is not one.
bool parse_epoch(std::string_view what, std::string_view text, int64_t& epoch, std::string& error);
// A script file larger than this is refused, as is one that never ends (/dev/zero).
inline constexpr size_t MaxScriptBytes = size_t(8) << 20;

// The script's whole text; false, with the reason, for what cannot be read as one (a
// directory, a file that never ends, one far larger than any script).
bool read_script_file(const std::string& path, std::string& text, std::string& error);

} // namespace script
