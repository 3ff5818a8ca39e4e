#include "host/script/file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pc/platform.h"

namespace script {

bool read_script_file(const std::string& path, std::string& text, std::string& error) {
    std::FILE* file = pc::platform::open_for_reading(path);
    if (!file) {
        error = "cannot read the script " + path + ": " + std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        size_t got = std::fread(buffer, 1, sizeof buffer, file);
        if (got == 0 && std::ferror(file)) {
            error = "cannot read the script " + path + ": " + std::strerror(errno);
            ok = false;
            break;
        }
        if (got == 0) break;
        if (text.size() + got > MaxScriptBytes) {
            error = "the script " + path + " is larger than " +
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

} // namespace script
