#pragma once
// What a backup file holds: which files of the data folder, with their sizes and SHA-256
// sums, and which app wrote it. Stored as manifest.json inside the backup.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bk {

struct BackupEntry {
    std::string path;  // relative to the data folder, '/' between folders
    std::uint64_t size = 0;
    std::string sha256;  // lower-case hex
    bool operator==(const BackupEntry&) const = default;
};

struct BackupManifest {
    static constexpr int kFormatVersion = 1;
    static constexpr std::string_view kEntryName = "manifest.json";
    // Far above a family's data; a manifest past these is not one of ours.
    static constexpr std::size_t kMostFiles = 10000;
    static constexpr std::size_t kMostManifestBytes = 4u << 20;

    int formatVersion = kFormatVersion;
    std::string appVersion;
    std::string date;  // UTC, ISO 8601
    std::vector<BackupEntry> files;

    std::uint64_t totalBytes() const;
    const BackupEntry* find(std::string_view path) const;
    bool operator==(const BackupManifest&) const = default;
};

std::string serializeManifest(const BackupManifest& manifest);
// Null with the reason in `error` (in Croatian, for the parent) for text that is not a
// manifest this version can read: a newer format, a path outside the data folder's stores,
// a duplicate, a bad sum, too many files.
std::optional<BackupManifest> parseManifest(std::string_view text, std::string& error);

// The files of a data folder that a backup keeps: the stores and the own recordings, never
// the lock, temporaries, kept-aside copies, the cache or the window's place.
bool isBackupPath(std::string_view path);

}  // namespace bk
