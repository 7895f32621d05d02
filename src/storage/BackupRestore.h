#pragma once
// Bringing a verified backup into the data folder, replacing what is there or joining it,
// as one multi-file commit: after a kill at any moment the folder is as before or as after.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "records/Profile.h"
#include "storage/BackupArchive.h"
#include "storage/MultiFileCommit.h"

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

// A restore made ready: the recordings are written beside their places, the stores are in
// memory; nothing is changed until commit(). Dropped without a commit, it leaves nothing.
class PreparedRestore {
public:
    PreparedRestore(const std::filesystem::path& dataDir, std::string date, RestoreMode mode);
    ~PreparedRestore();
    PreparedRestore(const PreparedRestore&) = delete;
    PreparedRestore& operator=(const PreparedRestore&) = delete;
    // The one commit of the whole change; false with the reason (Croatian) when it did not
    // take place.
    bool commit(std::string& error);

private:
    friend std::unique_ptr<PreparedRestore> prepareRestore(const std::filesystem::path&, const BackupArchive&,
                                                           RestoreMode, BackupProgress&, std::string&);
    MultiFileCommit commit_;
    std::vector<std::filesystem::path> written_;
    std::string date_;
    RestoreMode mode_;
    std::size_t stores_ = 0;
    bool committed_ = false;
};

// The slow half of a restore (reading, joining, writing the recordings), which may run on a
// worker; null with the reason (Croatian) when it cannot be made.
std::unique_ptr<PreparedRestore> prepareRestore(const std::filesystem::path& dataDir, const BackupArchive& archive,
                                                RestoreMode mode, BackupProgress& progress, std::string& error);

// Both halves at once. False with the reason (Croatian) when nothing was changed.
bool restoreBackup(const std::filesystem::path& dataDir, const BackupArchive& archive, RestoreMode mode,
                   BackupProgress& progress, std::string& error);

}  // namespace bk
