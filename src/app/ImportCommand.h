#pragma once
// bajkolin [--data DIR] --import FILE…: stores recordings without a window or sound.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace bk {

// One line per file on `out`; 0 only when every file was stored.
int runImportCommand(const std::filesystem::path& dataDir, const std::filesystem::path& packDir,
                     const std::vector<std::string>& sources, std::ostream& out);

}  // namespace bk
