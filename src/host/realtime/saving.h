// Whether the game's files last: it keeps zumbrak.cfg, top10.hs and zumbrak.end in the
// directory it runs in, each written there as a new file and renamed over the old one, so
// that directory must take new files. One that does not (read-only, not the player's, a
// full disk) would lose the game speed and the high scores at the end of the run.
#pragma once

#include <string>

namespace realtime {

// True when a new file can be made in the folder (it is made and taken away again);
// false, with the system's reason, when not.
bool files_are_kept(const std::string& folder, std::string& reason);

} // namespace realtime
