/*
 * Reads a script whole through a plain descriptor, a piece at a time, with the size checked as it
 * grows rather than asked of the file beforehand.
 */
#include "host/script/file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace script {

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
        // A read broken off by a signal took nothing, so it is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = "cannot read the script " + path + ": " + std::strerror(errno);
            ok = false;
            break;
        }
        if (got == 0) break;
        // Checked before the append, so the text never passes the limit; exactly 8 MiB is still
        // accepted.
        if (text.size() + size_t(got) > MaxScriptBytes) {
            error = "the script " + path + " is larger than " +
                    std::to_string(MaxScriptBytes >> 20) + " MiB";
            ok = false;
            break;
        }
        text.append(buffer, size_t(got));
    }
    ::close(fd);
    // The pieces read before a failure are dropped.
    if (!ok) text.clear();
    return ok;
}

} // namespace script
