#pragma once
// bajkolin [--data DIR] --backup FILE and --restore FILE: the family's data in one file,
// without a window or sound.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace bk {

// 0 when the backup was written; 1 (with the reason on `err`) when it was not.
int runBackupCommand(const std::filesystem::path& dataDir, const std::filesystem::path& target,
                     std::int64_t nowUtc, std::ostream& out, std::ostream& err);

// `mode` is "replace", "merge" or empty: then the question is asked on `in` when it is a
// terminal, else the command refuses. 0 when restored; 1 when the backup was refused or could
// not be brought in (nothing changed); 2 when no choice was made.
int runRestoreCommand(const std::filesystem::path& dataDir, const std::filesystem::path& packDir,
                      const std::filesystem::path& file, const std::string& mode, bool interactive,
                      std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace bk
