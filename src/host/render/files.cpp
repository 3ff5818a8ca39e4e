// Writing a host's output file without following links: O_EXCL for a new name, and a
// rename over the old name for a file that is replaced.
#include "host/render/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace render {

namespace {

constexpr int Flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        bytes.remove_prefix(size_t(put));
    }
    return true;
}

// Writes the bytes to a file just made; on failure no file of that name is left.
bool fill(int fd, const std::string& path, std::string_view bytes) {
    bool written = write_all(fd, bytes);
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(path.c_str());
        errno = error;
    }
    return written;
}

// A name beside the file's own, unlikely to be taken: .NAME.PID-N.new.
std::string beside(const std::string& path, unsigned number) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(number) +
           ".new";
}

} // namespace

int create_beside(const std::string& path, std::string& made) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; attempt++) {
        made = beside(path, ++counter);
        int fd = ::open(made.c_str(), Flags, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool write_file(const std::string& path, std::string_view bytes, Making how) {
    if (how == Making::New) {
        int fd = ::open(path.c_str(), Flags, 0666);
        return fd >= 0 && fill(fd, path, bytes);
    }
    std::string temporary;
    int fd = create_beside(path, temporary);
    if (fd < 0 || !fill(fd, temporary, bytes)) return false;
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return false;
}

} // namespace render
