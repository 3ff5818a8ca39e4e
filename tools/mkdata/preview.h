// PNG previews of the data, for a person to look at.
#pragma once

#include <string>

#include "build.h"
#include "compose.h"

// Writes DIR/<picture>.png for every picture through its palette and DIR/<animation>.png,
// a sheet of its frames, for every animation. Returns the number of files written.
int WRITE_PREVIEWS(const std::string& Directory, const Sources& Data, const PictureSet& Pictures);
