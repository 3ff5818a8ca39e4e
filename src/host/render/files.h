// The hosts' output files: captures, the runner's end files. None is ever written through
// a link planted at its name.
#pragma once

#include <string>
#include <string_view>

namespace render {

enum class Making {
    New,     // only where nothing has the name yet, not even a dangling link (errno EEXIST)
    Replace, // written beside under a fresh name, then renamed over whatever had the name
};

// Writes the bytes as the file; false, with errno set, when that cannot be done.
bool write_file(const std::string& path, std::string_view bytes, Making how);

} // namespace render
