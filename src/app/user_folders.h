#pragma once
// The user's own folders as the XDG base directory rules name them, asked of GLib. A
// relative XDG_*_HOME is ignored, as those rules say; without HOME, GLib falls back to the
// home folder of the user's passwd entry.

#include <filesystem>

namespace bk {

// $XDG_DATA_HOME/bajkolin, else ~/.local/share/bajkolin.
std::filesystem::path userDataFolder();
// $XDG_CONFIG_HOME/bajkolin, else ~/.config/bajkolin.
std::filesystem::path userConfigFolder();
// $XDG_CACHE_HOME/bajkolin, else ~/.cache/bajkolin.
std::filesystem::path userCacheFolder();

}  // namespace bk
