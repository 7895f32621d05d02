#pragma once
// One commit for a change that spans several files of the data folder: after a crash at
// any point the files are all old or all new.
//
//   MultiFileCommit commit(dataDir);
//   commit.add(dataDir / "profilesList.xml", bytes);   // the last bytes added for a path win
//   commit.add(dataDir / "preferences.json", other);
//   bool ok = commit.commit();
//
// Commit: each new file is written and flushed as NAME.PID.tmp; the commit record (the list
// of renames, with each temporary's size and checksum) is written and flushed and renamed into
// place, which is the moment of commit; then the renames; then the record is removed. A
// record left by a killed run is finished by recover() at the next start, or dropped when a
// temporary it names is not whole (the old files then stay, all of them). A record that
// names anything but our own temporaries (NAME.PID.tmp) of the known stores is void: kept
// aside, nothing renamed or deleted.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bk {

class MultiFileCommit {
public:
    static constexpr std::string_view kRecordName = "commitRecord.txt";

    explicit MultiFileCommit(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {}

    // Only the known stores (those a backup holds: in the data folder or its recordings
    // folder) can be committed; false for any other path (it is then written on its own).
    bool add(const std::filesystem::path& target, std::string_view bytes);
    // A file too long to hold: the caller has written and flushed its temporary
    // (Files::temporaryPathFor(target)) and gives its size and checksum().
    bool addWritten(const std::filesystem::path& target, std::uint64_t size, std::uint64_t sum);
    // The file is removed with the change (nothing happens when it is already gone).
    bool remove(const std::filesystem::path& target);
    static std::uint64_t checksum(std::string_view bytes, std::uint64_t sum = kChecksumStart);
    static constexpr std::uint64_t kChecksumStart = 1469598103934665603ull;
    const std::string* pending(const std::filesystem::path& target) const;
    bool empty() const { return entries_.empty(); }
    // True when every file holds its new bytes. False (with a log line) when the commit
    // stopped: before the record was in place every file is old; after it, the next commit
    // or the next start finishes it.
    [[nodiscard]] bool commit();

    // Finishes or drops a commit that a killed run left; called before anything is read.
    static void recover(const std::filesystem::path& dataDir);

private:
    enum class Kind { Bytes, Written, Removal };
    struct Entry {
        std::filesystem::path target;
        std::string bytes;
        Kind kind = Kind::Bytes;
        std::uint64_t size = 0, sum = 0;  // of a Written one
    };
    bool allowed(const std::filesystem::path& target) const;
    Entry* entryFor(const std::filesystem::path& target);
    bool writeTemporaries(const std::vector<const Entry*>& changed);
    bool writeRecord(const std::vector<const Entry*>& changed);
    void removeTemporaries(const std::vector<const Entry*>& changed) const;
    std::filesystem::path recordPath() const { return dir_ / kRecordName; }

    std::filesystem::path dir_;
    std::vector<Entry> entries_;
};

}  // namespace bk
