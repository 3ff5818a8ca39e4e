// The system's side of the files on Windows: names in UTF-16 for the wide calls, CREATE_NEW
// on the reparse point itself for a new name, MoveFileExW with MOVEFILE_REPLACE_EXISTING
// over the old name, handles that no child process inherits, C streams in binary mode.
#include "pc/platform.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <unistd.h>

#include <cerrno>

namespace pc::platform {

const char* const PathSeparators = "/\\";

namespace {

std::wstring wide(const std::string& text) {
    // The conversion call treats a length of zero as an error, so empty text is answered here.
    if (text.empty()) return {};
    // The first call counts the UTF-16 units and the second fills them in. The length is passed
    // explicitly, so no closing zero is counted: a two-byte "é" gives a count of 1.
    int count = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(size_t(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), result.data(), count);
    return result;
}

// The reverse of wide(), with the same two passes. The last two arguments must be null for
// CP_UTF8.
std::string narrow(const std::wstring& text) {
    if (text.empty()) return {};
    int count = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr,
                                    nullptr);
    std::string result(size_t(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), count, nullptr,
                        nullptr);
    return result;
}

// errno for the system's last error, as the C library's own calls would set it.
void set_errno() {
    // Has to run before another system call replaces the last error.
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: errno = ENOENT; break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: errno = EACCES; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    default: errno = EIO; break;
    }
}

// A C stream over a handle; the handle is closed when the stream cannot be made.
std::FILE* stream(HANDLE handle, int flags, const char* mode) {
    if (handle == INVALID_HANDLE_VALUE) {
        set_errno();
        return nullptr;
    }
    // From here on the descriptor owns the handle. That is why the failure below closes the handle
    // itself, while a later one closes the descriptor, which closes both. _O_BINARY keeps line
    // feeds from being translated.
    int fd = _open_osfhandle(intptr_t(handle), flags | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        errno = EMFILE;
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, mode);
    if (!file) _close(fd);
    return file;
}

// The handle is borrowed and still belongs to the stream, so the caller must not close it.
HANDLE handle_of(std::FILE* file) {
    return HANDLE(_get_osfhandle(_fileno(file)));
}

// Lets other programs read, write, rename or delete a file while it is open here.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

uint64_t process_id() {
    return GetCurrentProcessId();
}

bool process_running(uint64_t id) {
    if (id == process_id()) return true;
    // The cast below would cut a larger id down to another process's: 100000004h would become 4.
    if (id > 0xFFFFFFFFu) return false;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(id));
    // Access denied means that there is a process to be denied; other errors count as not running.
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    // An ended process can still be opened while someone holds a handle to it, so opening it
    // proves nothing. Its handle is signalled once it ends, so a wait of zero milliseconds times
    // out only while it runs.
    bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

FileState file_state(const std::string& path) {
    // Opened, so that a link is followed to what it names.
    HANDLE handle = CreateFileW(wide(path).c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        // A link whose target is gone fails to open with one of these errors too, and so counts as
        // missing.
        bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return {missing ? FileState::Missing : FileState::Other};
    }
    BY_HANDLE_FILE_INFORMATION info;
    // Starts as Other and becomes Regular only for a disk file that is no folder; a device, or a
    // failed query, stays Other. FILE_FLAG_BACKUP_SEMANTICS above is what allows a folder to be
    // opened at all.
    FileState state{FileState::Other};
    if (GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        state = {FileState::Regular, (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0};
    CloseHandle(handle);
    return state;
}

std::vector<std::string> plain_files(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    HANDLE listing = FindFirstFileW(wide(folder + "\\*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileW has already delivered the first entry, so the test comes after the body. The
    // attribute filter also drops ".", ".." and links, which are reparse points.
    do {
        if (!(entry.dwFileAttributes &
              (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)))
            names.push_back(narrow(entry.cFileName));
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
    return names;
}

std::FILE* open_for_reading(const std::string& path) {
    return stream(CreateFileW(wide(path).c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr),
                  _O_RDONLY, "rb");
}

// Others may read, rename or delete the file while it is being written, but not open it for
// writing.
std::FILE* create_new(const std::string& path) {
    // On the reparse point itself: a link of that name, dangling or not, makes it fail.
    return stream(CreateFileW(wide(path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
                  _O_WRONLY, "wb");
}

// There is no counterpart to an unnamed file here, so the null result leaves the caller with
// create_new().
std::FILE* create_unnamed(const std::string& folder) {
    errno = ENOSYS;
    return nullptr;
}

bool name_unnamed(std::FILE* file, const std::string& path) {
    errno = ENOSYS;
    return false;
}

// A file has no rights of its own here: the folder's are inherited, and the read-only
// attribute of the old one refuses the write before a new file is made.
void copy_rights(const std::string& from, std::FILE* file) {}

bool sync(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
    // Reports its failure through the system's last error, not errno, so it is translated below;
    // fflush() sets errno itself.
    if (FlushFileBuffers(handle_of(file))) return true;
    set_errno();
    return false;
}

bool replace(const std::string& from, const std::string& to) {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy,
    // which would not be a single step.
    if (MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    set_errno();
    return false;
}

// MOVEFILE_WRITE_THROUGH has put the rename on the disk already.
void sync_folder(const std::string& folder) {}

bool remove_file(const std::string& path) {
    if (DeleteFileW(wide(path).c_str())) return true;
    set_errno();
    return false;
}

std::string full_path(const std::string& path) {
    std::wstring name = wide(path);
    // With no buffer the call returns the size including the closing zero; the second call returns
    // the length without it. For "a.txt" in C:\g that is 11 and then 10, and the resize drops the
    // spare character.
    DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (path.empty() || size == 0) return path;
    std::wstring full(size, L'\0');
    size = GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
    // A result that no longer fits means that the current folder changed to a longer one between
    // the two calls.
    if (size == 0 || size >= full.size()) return path;
    full.resize(size);
    return narrow(full);
}

int64_t tell(std::FILE* file) {
    return _ftelli64(file);
}

bool seek_to(std::FILE* file, int64_t position) {
    return _fseeki64(file, position, SEEK_SET) == 0;
}

int64_t length(std::FILE* file) {
    LARGE_INTEGER size;
    // The system knows just the bytes handed to it, so the stream's buffer is flushed first.
    if (std::fflush(file) != 0 || !GetFileSizeEx(handle_of(file), &size)) return -1;
    return size.QuadPart;
}

bool colour_terminal() {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    // GetConsoleMode fails when the output goes to a file or pipe, which then gets no colours. The
    // new flag is added to the console's existing mode.
    if (!GetConsoleMode(output, &mode) ||
        !SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING))
        return false;
    SetConsoleOutputCP(CP_UTF8);
    return true;
}

bool has_standard_error() {
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    // The handle may be null or invalid, or be a leftover that refers to nothing, which the file
    // type shows.
    return error && error != INVALID_HANDLE_VALUE && GetFileType(error) != FILE_TYPE_UNKNOWN;
}

bool enter_player_folder(std::string& data_folder, std::string& error) {
    wchar_t program[MAX_PATH * 4];
    DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH * 4);
    // A path that does not fit is cut off and the buffer's size returned, so a length that reaches
    // the limit counts as a failure.
    if (length == 0 || length >= MAX_PATH * 4) {
        error = "cannot find the program's own folder";
        return false;
    }
    std::wstring folder(program, length);
    // Cuts the program's name and the separator before it: C:\Games\x.exe leaves C:\Games.
    folder.erase(folder.find_last_of(L"\\/"));
    PWSTR roaming = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming) != S_OK) {
        // The pointer has to be released after a failure too; a null one is accepted.
        CoTaskMemFree(roaming);
        error = "cannot find the folder of the applications' data (%APPDATA%)";
        return false;
    }
    std::wstring saves = std::wstring(roaming) + L"\\ZuMbRaK";
    CoTaskMemFree(roaming);
    // An existing name is the normal case after the first start. If it belongs to a file instead
    // of a folder, the change of directory below fails and reports it.
    if (!CreateDirectoryW(saves.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        error = "cannot make " + narrow(saves);
        return false;
    }
    if (!SetCurrentDirectoryW(saves.c_str())) {
        error = "cannot change into " + narrow(saves);
        return false;
    }
    // Set last, so a failed call leaves the caller's data_folder as it was.
    data_folder = narrow(folder);
    return true;
}

std::string settings_beside_saves() {
    return "window.conf";
}

} // namespace pc::platform
