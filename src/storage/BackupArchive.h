#pragma once
// The backup file (.bajkolin): a ZIP (libzip) of manifest.json and the data folder's stores
// and own recordings, each under its path in the folder. Recordings are stored as they are
// (already Opus); the text stores are deflated.

#include <zip.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "storage/BackupManifest.h"
#include "storage/BackupMerge.h"

namespace bk {

// Shared with a worker thread: the bytes done of all, and a cancel.
struct BackupProgress {
    std::atomic<std::uint64_t> doneBytes{0}, totalBytes{0};
    std::atomic<bool> cancel{false};
};

// What a backup of a data folder takes: the stores as they are now (read at once, so one
// consistent state), and the recordings' paths, read later as the archive is written.
struct BackupSource {
    StoreFiles stores;
    std::vector<std::string> recordings;  // "recordings/ID.opus"
};
BackupSource collectBackupSource(const std::filesystem::path& dataDir);

// Writes the backup to `target` through a temporary beside it: a partial file never has the
// final name. False with the reason (Croatian) in `error`.
bool writeBackup(const std::filesystem::path& dataDir, const BackupSource& source,
                 const std::filesystem::path& target, const std::string& appVersion, const std::string& date,
                 BackupProgress& progress, std::string& error);

// A backup file opened for reading. Nothing it holds is trusted before verify().
class BackupArchive {
public:
    // Null with the reason (Croatian) for what is not a readable backup.
    static std::unique_ptr<BackupArchive> open(const std::filesystem::path& file, std::string& error);
    ~BackupArchive();
    BackupArchive(const BackupArchive&) = delete;
    BackupArchive& operator=(const BackupArchive&) = delete;

    // Every entry: a name the manifest lists once, a plain file, the size and SHA-256 sum the
    // manifest gives, within the limits. The stores are kept in memory for the restore.
    bool verify(BackupProgress& progress, std::string& error);
    const BackupManifest& manifest() const { return manifest_; }
    const StoreFiles& stores() const { return stores_; }
    // Streams a verified entry piece by piece, checking its size and sum again.
    bool copyEntry(const std::string& path, const std::function<bool(std::string_view)>& sink,
                   std::string& error) const;

    // A backup is refused past these, whatever its manifest says.
    static constexpr std::uint64_t kMostTotalBytes = 16ull << 30;
    static constexpr std::uint64_t kMostStoreBytes = 64u << 20;
    static constexpr std::uint64_t kMostRatio = 200;  // uncompressed to compressed

private:
    explicit BackupArchive(zip_t* zip) : zip_(zip) {}
    bool readManifest(std::string& error);
    bool checkEntries(std::string& error) const;
    // Reads an entry in pieces; false when it cannot be read, holds more than `limit` bytes
    // (whatever its header says) or the sink stops.
    bool copyIndex(zip_uint64_t index, std::uint64_t limit, const std::function<bool(std::string_view)>& sink) const;

    zip_t* zip_;
    BackupManifest manifest_;
    StoreFiles stores_;
};

}  // namespace bk
