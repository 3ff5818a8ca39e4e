// The system's side of the files on Linux and other POSIX systems: O_EXCL and O_NOFOLLOW
// for a new name, O_TMPFILE for a file that gets its name when it is whole, rename(2) over
// the old name, O_CLOEXEC on every descriptor.
#include "pc/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pc::platform {

// A backslash is an ordinary character in a POSIX file name, so it does not count here.
const char* const PathSeparators = "/";

uint64_t process_id() {
    return uint64_t(::getpid());
}

bool process_running(uint64_t id) {
    if (id == process_id()) return true;
    // A larger id would turn negative as a pid_t, and kill() takes negative numbers as process
    // groups: 4,294,967,295 would become -1, which means every process.
    if (id > uint64_t(INT32_MAX)) return false;
    // Signal 0 delivers nothing and just checks the target. EPERM means that the process exists
    // but belongs to someone else.
    return ::kill(pid_t(id), 0) == 0 || errno == EPERM;
}

FileState file_state(const std::string& path) {
    struct stat st;
    // stat() follows links, so a link to nothing counts as Missing. Other errors, such as a folder
    // that may not be searched, give Other, since something may be there.
    if (::stat(path.c_str(), &st) != 0)
        return {errno == ENOENT ? FileState::Missing : FileState::Other};
    if (!S_ISREG(st.st_mode)) return {FileState::Other};
    // No write bit at all, whoever the user is, or none for this user.
    return {FileState::Regular, !(st.st_mode & 0222) || ::access(path.c_str(), W_OK) != 0};
}

std::vector<std::string> plain_files(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return names;
    while (dirent* entry = ::readdir(listing)) {
        std::string name = entry->d_name;
        struct stat st;
        // lstat() looks at the entry itself, so a link fails the test even when it leads to a
        // regular file; "." and ".." drop out as folders.
        if (::lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(name);
    }
    ::closedir(listing);
    return names;
}

std::FILE* open_for_reading(const std::string& path) {
    return std::fopen(path.c_str(), "rbe");
}

namespace {

// Takes over the descriptor: it ends up owned by the stream or closed. errno is kept across
// close(), which could overwrite the reason for the failure.
std::FILE* writer(int fd) {
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

} // namespace

std::FILE* create_new(const std::string& path) {
    return writer(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
}

std::FILE* create_unnamed(const std::string& folder) {
    // The path given is the folder itself. Without a later name_unnamed() the file vanishes when
    // it is closed.
    return writer(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
}

bool name_unnamed(std::FILE* file, const std::string& path) {
    // The /proc entry is a link to the open file, and AT_SYMLINK_FOLLOW makes linkat() name that
    // file, not the entry. Text still in the stream's buffer is not flushed here.
    std::string proc = "/proc/self/fd/" + std::to_string(fileno(file));
    return ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

void copy_rights(const std::string& from, std::FILE* file) {
    struct stat old;
    // The mask drops the file type and keeps the permission bits: 0100644 becomes 0644. When there
    // is no old file, the new one keeps the rights it was made with.
    if (::stat(from.c_str(), &old) == 0) ::fchmod(fileno(file), old.st_mode & 07777);
}

bool sync(std::FILE* file) {
    // fflush() first hands the stream's buffer to the system; fsync() alone would miss those
    // bytes.
    return std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
}

bool replace(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void sync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool remove_file(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

std::string full_path(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    // With a null buffer getcwd() allocates the result itself, hence the free() below.
    char* folder = ::getcwd(nullptr, 0);
    if (!folder) return path;
    std::string full = std::string(folder) + "/" + path;
    std::free(folder);
    return full;
}

int64_t tell(std::FILE* file) {
    return int64_t(::ftello(file));
}

bool seek_to(std::FILE* file, int64_t position) {
    return ::fseeko(file, off_t(position), SEEK_SET) == 0;
}

int64_t length(std::FILE* file) {
    struct stat st;
    // fstat() counts just what has reached the system, so buffered text is flushed first.
    if (std::fflush(file) != 0 || ::fstat(fileno(file), &st) != 0) return -1;
    return int64_t(st.st_size);
}

bool colour_terminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

bool has_standard_error() {
    // Fails when descriptor 2 is closed; one redirected to /dev/null still counts as present.
    return ::fcntl(STDERR_FILENO, F_GETFD) != -1;
}

bool enter_player_folder(std::string& data_folder, std::string& error) {
    data_folder.clear();
    return true;
}

std::string settings_beside_saves() {
    return "";
}

} // namespace pc::platform
