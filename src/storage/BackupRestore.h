#pragma once
// Bringing a verified backup into the data folder, replacing what is there or joining it,
// as one multi-file commit: after a kill at any moment the folder is as before or as after.

#include <filesystem>
#include <string>
#include <vector>

#include "records/Profile.h"
#include "storage/BackupArchive.h"

namespace bk {

enum class RestoreMode { Replace, Merge };

// What a backup holds, for the parent to decide.
struct BackupSummary {
    std::vector<Profile> children;
    int favorites = 0;
    int recordings = 0;
    int historyDays = 0;  // calendar days with any listening
    std::string date;
};
BackupSummary summarizeBackup(const BackupArchive& archive);

// False with the reason (Croatian) when nothing was changed.
bool restoreBackup(const std::filesystem::path& dataDir, const BackupArchive& archive, RestoreMode mode,
                   BackupProgress& progress, std::string& error);

}  // namespace bk
