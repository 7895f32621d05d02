#pragma once
// The data folder's files: whole-file reads, atomic replaces, files moved aside.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace bk {

// Takes the whole-file replaces of one change that spans several files, so that they reach
// the disk in one commit (storage's multi-file commit); reads see what it holds.
class WriteCollector {
public:
    virtual ~WriteCollector() = default;
    // False when the path is not one it commits (outside the data folder): written at once.
    virtual bool collect(const std::filesystem::path& path, std::string_view bytes) = 0;
    virtual const std::string* pending(const std::filesystem::path& path) const = 0;
};

// The app's private data folder and its cache folder.
class Files {
public:
    // Clears temporary files that a killed run left in the data folder.
    Files(std::filesystem::path dataDir, std::filesystem::path cacheDir);
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& cacheDir() const { return cacheDir_; }

    // Names are relative to the data folder; a leading "/" is allowed ("/profilesList.xml").
    std::filesystem::path pathOf(std::string_view name) const;
    // Anything in the file's place (a directory or a dangling link too): it must then be read
    // or moved aside, never silently written over.
    bool exists(std::string_view name) const;
    // The whole file, at most maxBytes; null with the reason in `error` otherwise.
    std::optional<std::string> read(std::string_view name, std::string& error,
                                    std::size_t maxBytes = kStateFileBytes) const;
    std::optional<std::string> read(std::string_view name) const;
    // Whole-file write that replaces atomically: temp file beside it, flush, rename, flush the
    // folder. Refused for a file that could not be moved aside in this run.
    bool write(std::string_view name, std::string_view bytes) const;
    // Moves an unreadable file (or whatever is in its place) aside as NAME.bad, replacing an
    // older one. When that fails the file stays as it is and is not written again in this run.
    bool moveAside(std::string_view name) const;
    // Keeps a copy of the file as NAME.bad (for a file read in part: its next save drops the
    // rest). When that fails the file is not written again in this run.
    bool copyAside(std::string_view name) const;
    bool isHeld(std::string_view name) const;
    // A store that depends on one that could not be read is not written in this run, so that
    // nothing is "corrected" from missing data (logged once, with the reason).
    void holdReadOnly(std::string_view name, const std::string& because) const;

    static constexpr std::size_t kStateFileBytes = 4u << 20;
    static std::optional<std::string> readFile(const std::filesystem::path& path);
    static bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);
    // While a collector is installed, writeFileAtomic hands it the bytes (null: write at once).
    static void collectWritesInto(WriteCollector* collector);
    static WriteCollector* collector();
    // NAME.PID.tmp: two processes never share a temporary, even on one folder.
    static std::filesystem::path temporaryPathFor(const std::filesystem::path& path);
    // Creates the file (never through a link or over an existing one), writes it whole and
    // flushes it; on failure nothing is left and `error` says why.
    static bool writeNewFileSynced(const std::filesystem::path& path, std::string_view bytes, std::string& error);
    static bool syncFolder(const std::filesystem::path& dir);
    // The rename half of moveAside, for files outside the data folder's names.
    static bool moveAsidePath(const std::filesystem::path& path, std::string& error);
    // Removes NAME.tmp files (and links) of killed runs from a folder.
    static void clearStaleTemporaries(const std::filesystem::path& dir);

private:
    std::filesystem::path dataDir_, cacheDir_;
    mutable std::map<std::string, std::string> held_;  // names not written in this run, and why
};

}  // namespace bk
