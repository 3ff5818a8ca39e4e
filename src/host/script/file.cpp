#include "host/script/file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace script {

namespace {

// Text from outside as a message shows it: control bytes escaped, and a long one cut.
std::string shown(std::string_view text) {
    constexpr size_t Longest = 120;
    std::string out;
    for (unsigned char c : text.substr(0, Longest)) {
        if (c >= 0x20 && c != 0x7F) {
            out += char(c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        out += escaped;
    }
    if (text.size() > Longest) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

} // namespace

std::optional<int64_t> epoch_of(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t epoch = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        epoch = epoch * 10 + (c - '0');
        if (epoch > MaxEpoch) return std::nullopt;
    }
    return epoch;
}

std::string epoch_refused(std::string_view text) {
    return "--time takes whole seconds since 1970, 0 to " + std::to_string(MaxEpoch) + ", not " +
           shown(text);
}

bool read_script_file(const std::string& path, std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read the script " + path + ": " + std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = "cannot read the script " + path + ": " + std::strerror(errno);
            ok = false;
            break;
        }
        if (got == 0) break;
        if (text.size() + size_t(got) > MaxScriptBytes) {
            error = "the script " + path + " is larger than " +
                    std::to_string(MaxScriptBytes >> 20) + " MiB";
            ok = false;
            break;
        }
        text.append(buffer, size_t(got));
    }
    ::close(fd);
    if (!ok) text.clear();
    return ok;
}

} // namespace script
