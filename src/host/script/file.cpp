/*
 * Reads a script file whole within a size limit, and checks the text of the time options before
 * turning it into numbers. The parsers return nothing for text they refuse, and the functions
 * beside them word the message for the user.
 */
#include "host/script/file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/script/script.h"
#include "pc/platform.h"

namespace script {

// Appends to `text`, whose earlier content counts towards the limit, so callers should pass it
// empty. On a failure while reading it is cleared, leaving no half script.
bool read_script_file(const std::string& path, std::string& text, std::string& error) {
    std::FILE* file = pc::platform::open_for_reading(path);
    if (!file) {
        error = "cannot read the script " + shown(path) + ": " + std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        size_t got = std::fread(buffer, 1, sizeof buffer, file);
        if (got == 0 && std::ferror(file)) {
            // The message is made before fclose, which may change errno.
            error = "cannot read the script " + shown(path) + ": " + std::strerror(errno);
            ok = false;
            break;
        }
        if (got == 0) break;
        // Checked before appending, so the text never grows past the limit.
        if (text.size() + got > MaxScriptBytes) {
            error = "the script " + shown(path) + " is larger than " +
                    std::to_string(MaxScriptBytes >> 20) + " MiB";
            ok = false;
            break;
        }
        text.append(buffer, got);
    }
    std::fclose(file);
    if (!ok) text.clear();
    return ok;
}

namespace {

bool digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

std::optional<int64_t> epoch_of(std::string_view text) {
    if (!digits(text)) return std::nullopt;
    int64_t epoch = 0;
    for (char c : text) {
        epoch = epoch * 10 + (c - '0');
        // Checking after each digit stops a long number early, before it can overflow; leading
        // zeros do no harm.
        if (epoch > MaxEpoch) return std::nullopt;
    }
    return epoch;
}

std::string epoch_refused(std::string_view text) {
    return "--time takes whole seconds since 1970, 0 to " + std::to_string(MaxEpoch) + ", not " +
           shown(text);
}

std::optional<double> run_seconds_of(std::string_view text) {
    size_t point = text.find('.');
    // Without a point, substr takes the whole text. Digits are needed on both sides of a point:
    // "1.5" passes, "5." and ".5" do not, nor do signs or exponents.
    if (!digits(text.substr(0, point))) return std::nullopt;
    if (point != std::string_view::npos && !digits(text.substr(point + 1))) return std::nullopt;
    // Digits and a point alone: strtod reads them whole, as the C locale has it.
    double seconds = std::strtod(std::string(text).c_str(), nullptr);
    // Also refuses a number too long for a double, which strtod returns as infinity.
    if (seconds > MaxRunSeconds) return std::nullopt;
    return seconds;
}

std::string run_seconds_refused(std::string_view text) {
    return "--until takes seconds of virtual time, not " + shown(text);
}

} // namespace script
