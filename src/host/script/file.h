// A script file as every host reads it, and the numbers a run is started with: the
// calendar time it starts at and the virtual seconds it may last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace script {

// The program's calendar is a 32-bit count of seconds since 1970.
inline constexpr int64_t MaxEpoch = INT32_MAX;
// A script file larger than this is refused, as is one that never ends (/dev/zero).
inline constexpr size_t MaxScriptBytes = size_t(8) << 20;
// The longest run, in seconds of virtual time.
inline constexpr double MaxRunSeconds = 1e9;

// The script's whole text; false, with the reason, for what cannot be read as one (a
// directory, a file that never ends, one far larger than any script).
bool read_script_file(const std::string& path, std::string& text, std::string& error);

// A calendar time as the runner's --time and a script's "# time" give it: decimal digits
// alone ("852076800"), 0 to MaxEpoch; none for anything else (" 5", "+5", "0x10", "1.5").
std::optional<int64_t> epoch_of(std::string_view text);
// What the runner says of a calendar time that epoch_of refuses.
std::string epoch_refused(std::string_view text);

// Seconds of virtual time as the runner's --until gives them: decimal digits, with a
// fraction after a point or without ("600", "2.5"), 0 to MaxRunSeconds; none for anything
// else (" 5", "+5", "0x10", "1e3", ".5", "inf").
std::optional<double> run_seconds_of(std::string_view text);
// What the runner says of seconds that run_seconds_of refuses.
std::string run_seconds_refused(std::string_view text);

} // namespace script
