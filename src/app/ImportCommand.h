#pragma once
// bajkolin [--data DIR] --import FILE…: stores recordings without a window or sound.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "storage/OpenedDataFolder.h"

namespace bk {

// One line per file on `out`; 0 only when every file was stored. The recordings are dated
// by a wall clock that reads `startedAt` now (the system's, or --clock's).
int runImportCommand(const OpenedDataFolder& folder, const std::filesystem::path& packDir,
                     const std::vector<std::string>& sources, std::int64_t startedAt, std::ostream& out);

}  // namespace bk
