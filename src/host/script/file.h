// A script file as every host reads it, and the calendar times a run may start at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace script {

// The program's calendar is a 32-bit count of seconds since 1970.
inline constexpr int64_t MaxEpoch = INT32_MAX;

// A calendar time as the runner's --time and a script's "# time" give it: decimal digits
// alone ("852076800"), 0 to MaxEpoch; none for anything else (" 5", "+5", "0x10", "1.5").
std::optional<int64_t> epoch_of(std::string_view text);
// What the runner says of a calendar time that epoch_of refuses.
std::string epoch_refused(std::string_view text);

// A script file larger than this is refused, as is one that never ends (/dev/zero).
inline constexpr size_t MaxScriptBytes = size_t(8) << 20;

// The script's whole text; false, with the reason, for what cannot be read as one (a
// directory, a file that never ends, one far larger than any script).
bool read_script_file(const std::string& path, std::string& text, std::string& error);

} // namespace script
