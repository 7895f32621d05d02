#pragma once
// Saving a state file only when its bytes change.

#include <filesystem>
#include <string_view>

namespace bk {
class Files;
}

namespace bk::statefiles {

// Replaces the file atomically (temporary file, flush, rename) unless it already holds
// exactly these bytes. Most saves change one category of seven, and the flush to disk is
// what a save costs. True when the file holds the bytes afterwards.
[[nodiscard]] bool replaceIfChanged(const std::filesystem::path& path, std::string_view bytes);
// The same for a file of the data folder; refused while its unreadable file is held there.
[[nodiscard]] bool replaceIfChanged(const bk::Files& files, std::string_view name, std::string_view bytes);

}  // namespace bk::statefiles
