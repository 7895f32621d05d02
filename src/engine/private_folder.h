#pragma once
// The app's own folders (data, config, cache) hold the children's names and voices: made
// readable by their owner only (0700), as the XDG base directory rules ask. A folder that is
// already there is left as it is.

#include <filesystem>

namespace bk {

// Makes the folder and any missing parents 0700; 0 when it is a folder afterwards, else the
// errno of the step that failed (ENOTDIR when something else is in its place).
int makePrivateFolders(const std::filesystem::path& dir);

}  // namespace bk
