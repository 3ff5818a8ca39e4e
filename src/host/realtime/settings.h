// The player's own settings of the window, kept between runs apart from the game's files
// (zumbrak.cfg is the game's, in the game's own format): a small text file, one setting a
// line as "NAME VALUE", in the player's configuration folder. Lines it does not know are
// kept as they are when it is written again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace realtime {

// Where the settings are kept: $XDG_CONFIG_HOME/zumbrak/window.conf, or ~/.config/zumbrak/
// window.conf without it (each taken only when it is an absolute path); "" when there is no
// such place.
std::string settings_path(const char* xdg_config_home, const char* home);
// Where this run keeps them: beside the saves where the system keeps them there (on Windows,
// %APPDATA%\ZuMbRaK, whatever HOME a shell has set), else as above from the environment.
std::string settings_path();

// A volume as the player writes it: a percentage, 0 to 100, in decimal digits alone.
std::optional<int> percent(std::string_view text);

// The volume kept in the file, 0 to 100; none when the file, or a volume in it, is not
// there or not such a number.
std::optional<int> read_volume(const std::string& path);
// Keeps the volume in the file, making its folder when need be; false, with the reason,
// when that cannot be done.
bool write_volume(const std::string& path, int volume, std::string& error);

} // namespace realtime
