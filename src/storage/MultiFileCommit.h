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
// temporary it names is not whole (the old files then stay, all of them).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bk {

class MultiFileCommit {
public:
    static constexpr std::string_view kRecordName = "commitRecord.txt";

    explicit MultiFileCommit(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {}

    // Only files directly in the data folder can be committed; false for any other path.
    bool add(const std::filesystem::path& target, std::string_view bytes);
    const std::string* pending(const std::filesystem::path& target) const;
    bool empty() const { return entries_.empty(); }
    // True when every file holds its new bytes. False (with a log line) when the commit
    // stopped: before the record was in place every file is old; after it, the next commit
    // or the next start finishes it.
    [[nodiscard]] bool commit();

    // Finishes or drops a commit that a killed run left; called before anything is read.
    static void recover(const std::filesystem::path& dataDir);

private:
    struct Entry {
        std::filesystem::path target;
        std::string bytes;
    };
    bool writeTemporaries(const std::vector<const Entry*>& changed);
    bool writeRecord(const std::vector<const Entry*>& changed);
    void removeTemporaries(const std::vector<const Entry*>& changed) const;
    std::filesystem::path recordPath() const { return dir_ / kRecordName; }

    std::filesystem::path dir_;
    std::vector<Entry> entries_;
};

}  // namespace bk
