#pragma once
// The content pack's folder must be there and readable before anything loads from it.

#include <filesystem>
#include <optional>
#include <string>

namespace bk {

// One line naming the folder and what is wrong with it, or nothing when it can be used.
std::optional<std::string> contentFolderProblem(const std::filesystem::path& dir);

}  // namespace bk
