#include "host/sdl/saving.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace sdlhost {

bool files_are_kept(const std::string& folder, std::string& reason) {
    // A file without a name, as the DOS runtime makes a new file first; it goes with
    // the descriptor.
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without such files: a named one, under a fresh name, as the
        // runtime then makes it.
        std::string name = folder + "/.zumbrak-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0) ::unlink(name.c_str());
    }
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace sdlhost
