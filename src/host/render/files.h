// The hosts' output files: captures, the runner's end files, the window's record. None is
// ever written through a link planted at its name.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace render {

enum class Making {
    New,     // only where nothing has the name yet, not even a dangling link (errno EEXIST)
    Replace, // written beside under a fresh name, then renamed over whatever had the name
};

// Writes the bytes as the file; false, with errno set, when that cannot be done.
bool write_file(const std::string& path, std::string_view bytes, Making how);

// Makes a new, empty file beside the one at path, under a fresh name (.NAME.PID-N.new)
// that nothing had, for a file that is written bit by bit and renamed over path later.
// The file, open for writing, with that name in `made`; nullptr, with errno set, when none
// can be made.
std::FILE* create_beside(const std::string& path, std::string& made);

} // namespace render
