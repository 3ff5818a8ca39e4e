// Writing a host's output file without following links: a new name is made only where
// nothing has it, and a file that is replaced is written beside it and renamed over it.
#include "host/render/files.h"

#include <cerrno>
#include <cstdio>

#include "pc/platform.h"

namespace render {

namespace {

namespace platform = pc::platform;

// Makes the file under a name nothing has; on failure no file of that name is left. A file
// that is to replace another is on the disk before it is renamed, so that a machine that
// stops at the wrong moment leaves the old file or the new one, never an empty one.
bool create(const std::string& path, std::string_view bytes, bool on_disk) {
    std::FILE* file = platform::create_new(path);
    if (!file) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                   (!on_disk || platform::sync(file));
    int error = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        platform::remove_file(path);
        errno = error;
    }
    return written;
}

// The folder part of a path, with its last separator; "" for a name in the current folder.
std::string folder_of(const std::string& path) {
    size_t slash = path.find_last_of(platform::PathSeparators);
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// A name beside the file's own, unlikely to be taken: .NAME.PID-N.new.
std::string beside(const std::string& path, unsigned number) {
    std::string folder = folder_of(path);
    return folder + "." + path.substr(folder.size()) + "." +
           std::to_string(platform::process_id()) + "-" + std::to_string(number) + ".new";
}

} // namespace

std::FILE* create_beside(const std::string& path, std::string& made) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; attempt++) {
        made = beside(path, ++counter);
        std::FILE* file = platform::create_new(made);
        if (file || errno != EEXIST) return file;
    }
    return nullptr;
}

bool write_file(const std::string& path, std::string_view bytes, Making how) {
    if (how == Making::New) return create(path, bytes, false);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string temporary = beside(path, ++counter);
        if (!create(temporary, bytes, true)) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (platform::replace(temporary, path)) {
            std::string folder = folder_of(path);
            platform::sync_folder(folder.empty() ? "." : folder);
            return true;
        }
        int error = errno;
        platform::remove_file(temporary);
        errno = error;
        return false;
    }
    return false;
}

} // namespace render
