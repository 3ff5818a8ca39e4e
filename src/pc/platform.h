// What the emulated PC's files and the hosts' own files ask of the system the program runs
// on, in one form for POSIX systems (platform/posix.cpp) and one for Windows
// (platform/windows.cpp); the build compiles the form of the system it builds for. Names
// are UTF-8. Every file opened here is binary and is not inherited by a program started
// from this one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pc::platform {

// The characters that end a folder's name in a path: "/", and on Windows the backslash too.
extern const char* const PathSeparators;

// This process's id, and whether a process of that id is running.
uint64_t process_id();
bool process_running(uint64_t id);

struct FileState {
    enum Kind { Missing, Regular, Other } kind = Missing; // Other: a folder, a device, ...
    bool read_only = false; // a regular file that may not be written (DOS's attribute)
};
// What has the name, links followed.
FileState file_state(const std::string& path);
// The regular files of a folder that are no links, by name.
std::vector<std::string> plain_files(const std::string& folder);

// An existing file for reading; nullptr, with errno set, when it cannot be opened.
std::FILE* open_for_reading(const std::string& path);
// A new file for writing under a name that nothing has yet, not even a link (errno EEXIST
// when something has it).
std::FILE* create_new(const std::string& path);
// A new file in the folder that has no name yet, or nullptr where the system has none.
std::FILE* create_unnamed(const std::string& folder);
// Gives a file of create_unnamed the name, which nothing may have yet.
bool name_unnamed(std::FILE* file, const std::string& path);
// Gives a new file the rights of the file that it is to replace.
void copy_rights(const std::string& from, std::FILE* file);
// Puts what was written to the file on the disk.
bool sync(std::FILE* file);
// Renames the file over whatever has the new name (a link is replaced, not followed), in
// one step: the name always names the old file or the new one, whole.
bool replace(const std::string& from, const std::string& to);
// Puts the folder's names on the disk, after a rename in it.
void sync_folder(const std::string& folder);
bool remove_file(const std::string& path);
// The path named from the current folder, so that it names the same file after the program
// has changed folder; a path that is already whole comes back as it is. The path itself
// when the current folder cannot be had.
std::string full_path(const std::string& path);

// Positions and lengths of 64 bits; -1 or false when they cannot be had.
int64_t tell(std::FILE* file);
bool seek_to(std::FILE* file, int64_t position);
int64_t length(std::FILE* file);

// Whether standard output is a terminal that shows ANSI colours (made to, where it must be).
bool colour_terminal();

// Whether the program has a standard error that goes somewhere. A window's program that
// Windows starts from Explorer or a shortcut has none: what it writes there reaches nobody.
bool has_standard_error();

// Where the window's game keeps its files. On a POSIX system the current directory holds
// the data and the saves (the launcher links the data into the player's own folder), and
// `data_folder` is left empty. On Windows the player's folder %APPDATA%\ZuMbRaK is made on
// the first start and becomes the current directory, and `data_folder` is the program's own
// folder, which is only read. False, with the reason, when the folder cannot be had.
bool enter_player_folder(std::string& data_folder, std::string& error);

// The window's own settings file where the system keeps such files beside the saves: on
// Windows "window.conf" in the player's folder, the current directory once
// enter_player_folder has entered it. "" on a POSIX system, where the configuration folders
// of the environment say where it goes.
std::string settings_beside_saves();

} // namespace pc::platform
