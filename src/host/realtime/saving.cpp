#include "host/realtime/saving.h"

#include <cerrno>
#include <cstring>

#include "host/render/files.h"
#include "pc/platform.h"

namespace realtime {

bool files_are_kept(const std::string& folder, std::string& reason) {
    // A file without a name, as the DOS runtime makes a new file first; where the system
    // has none, a named one under a fresh name, as the runtime then makes it.
    std::FILE* file = pc::platform::create_unnamed(folder);
    std::string made;
    if (!file) file = render::create_beside(folder + "/.zumbrak", made);
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    std::fclose(file);
    if (!made.empty()) pc::platform::remove_file(made);
    return true;
}

} // namespace realtime
