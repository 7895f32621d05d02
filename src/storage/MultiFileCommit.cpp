/*
 * Changes several files of the data folder as one step. add(), addWritten() and remove() only note
 * entries in memory; commit() then writes the temporaries, puts a record naming them in place,
 * renames each over its target and deletes the record last. The rename of the record decides:
 * before it the targets are untouched, after it recover() can finish the work from the record
 * alone. recover() therefore has to run before the stores are read at a start, and it judges each
 * file by size and checksum, not by how far the earlier run got.
 */
#include "storage/MultiFileCommit.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <fstream>
#include <sstream>

#include "engine/bounded_input.h"
#include "engine/file_calls.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "storage/BackupManifest.h"

namespace bk {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRecordHeader = "bajkolin commit 1";
constexpr std::size_t kFileLimit = 64u << 20;  // far above any store; the record names them all

constexpr std::string_view kRemoveWord = "remove";
constexpr std::string_view kRecordingsFolder = "recordings";

// A null makes commit() take the store as changed, and recover() take the record as not whole.
std::optional<std::string> readWhole(const fs::path& path) {
    std::string error;
    return readFileWithin(path, kFileLimit, error);
}

// Read in pieces: a recording may be long.
bool holds(const fs::path& path, std::uint64_t size, std::uint64_t sum) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::uint64_t seen = 0, h = MultiFileCommit::kChecksumStart;
    std::vector<char> buf(1 << 16);
    while (in) {
        in.read(buf.data(), std::streamsize(buf.size()));
        std::size_t got = std::size_t(in.gcount());
        seen += got;
        // A file longer than recorded cannot match, so the rest of it is not read.
        if (seen > size) return false;
        h = MultiFileCommit::checksum(std::string_view(buf.data(), got), h);
    }
    // The last short read sets the eof and fail bits as a matter of course; only bad() tells of a
    // read error.
    return !in.bad() && seen == size && h == sum;
}

// The slash and the dot names would lead out of the folder; tab and line breaks would split a line
// of the record.
bool plainPart(const std::string& name) {
    return !name.empty() && name.find_first_of("/\t\n\r") == std::string::npos && name != "." && name != "..";
}

// A name in the data folder, or in its recordings folder.
bool plainName(const std::string& name) {
    std::string prefix = std::string(kRecordingsFolder) + "/";
    // One level only: "recordings/a" passes, "recordings/a/b" fails on its second slash.
    if (name.starts_with(prefix)) return plainPart(name.substr(prefix.size()));
    return plainPart(name);
}

// A rename is lasting only once its own folder is flushed, and flushing the data folder does not
// cover this one.
void syncRecordingsFolder(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir / kRecordingsFolder, ec)) Files::syncFolder(dir / kRecordingsFolder);
}

// A parent other than dir is taken to be the recordings folder without a check, so the target must
// have passed the folder test in allowed() first.
std::string relativeName(const fs::path& dir, const fs::path& target) {
    return target.parent_path() == dir ? target.filename().string()
                                       : std::string(kRecordingsFolder) + "/" + target.filename().string();
}

// Only the stores a change across files may replace (those a backup holds); never the lock
// or anything else a record from someone else could name.
bool knownStore(const std::string& name) { return isBackupPath(name); }

// NAME.PID.tmp beside its target, as temporaryPathFor makes them.
bool ourTemporaryOf(const std::string& temp, const std::string& target) {
    // For target "a.json" (6 characters) and "a.json.4711.tmp" (15), the middle is 15 - 6 - 1 - 4
    // = 4 characters, "4711". The size test asks for at least one character there, so
    // "a.json..tmp" is refused. Any process number will do, since the record may come from an
    // earlier run.
    constexpr std::string_view kTail = ".tmp";
    if (temp.size() <= target.size() + 1 + kTail.size() || !temp.starts_with(target + ".") || !temp.ends_with(kTail))
        return false;
    std::string_view pid(temp);
    pid = pid.substr(target.size() + 1, pid.size() - target.size() - 1 - kTail.size());
    return pid.size() <= 10 && std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A temporary that is there must be a plain file: a link or a folder is not ours to rename.
bool absentOrPlain(const fs::path& path) {
    std::error_code ec;
    // symlink_status() looks at a link itself, not at what it points to. A path that cannot be
    // examined gives neither type and is refused.
    auto type = fs::symlink_status(path, ec).type();
    return type == fs::file_type::not_found || type == fs::file_type::regular;
}

struct RecordLine {
    std::uint64_t size = 0;
    std::uint64_t sum = 0;
    std::string temp, target;
    bool removal = false;
};

// Null for a record that is not whole (no end line, a line that does not parse).
std::optional<std::vector<RecordLine>> parseRecord(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kRecordHeader) return std::nullopt;
    std::vector<RecordLine> lines;
    while (std::getline(in, line)) {
        // The only way to succeed: a record cut short never gets here and falls through to the
        // null at the end.
        if (line == "end") return lines;
        RecordLine r;
        // A removal has two fields, the word and the target; any other line has four: size in
        // decimal, checksum in hex, temporary, target.
        if (line.starts_with(std::string(kRemoveWord) + "\t")) {
            r.removal = true;
            r.target = line.substr(kRemoveWord.size() + 1);
            if (!plainName(r.target)) return std::nullopt;
            lines.push_back(std::move(r));
            continue;
        }
        std::istringstream fields(line);
        std::string size, sum;
        if (!std::getline(fields, size, '\t') || !std::getline(fields, sum, '\t') ||
            !std::getline(fields, r.temp, '\t') || !std::getline(fields, r.target))
            return std::nullopt;
        char* end = nullptr;
        r.size = std::strtoull(size.c_str(), &end, 10);
        // strtoull() stops at the first character it cannot use, so anything left over voids the
        // record. An empty field leaves nothing over and needs its own test.
        if (size.empty() || *end) return std::nullopt;
        r.sum = std::strtoull(sum.c_str(), &end, 16);
        if (sum.empty() || *end || !plainName(r.temp) || !plainName(r.target)) return std::nullopt;
        lines.push_back(std::move(r));
    }
    return std::nullopt;
}

bool renameFile(const fs::path& from, const fs::path& to) {
    return FileCalls::current().rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::uint64_t MultiFileCommit::checksum(std::string_view bytes, std::uint64_t h) {
    // Passing a result back in as h goes on with the same sum, which lets holds() work in pieces
    // and still match a sum made in one go. Changing the arithmetic would make records already on
    // disk fail to match.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;  // FNV-1a
    return h;
}

bool MultiFileCommit::allowed(const fs::path& target) const {
    // Paths are compared as written, so a target must be built from the same spelling of the
    // folder as dir_.
    fs::path parent = target.parent_path();
    // Anything else is written on its own: a record naming it would be void at recovery.
    return (parent == dir_ || parent == dir_ / kRecordingsFolder) && plainPart(target.filename().string()) &&
           knownStore(relativeName(dir_, target));
}

// One entry per target: a later call for the same file takes over the entry, so the last of add(),
// addWritten() and remove() counts.
MultiFileCommit::Entry* MultiFileCommit::entryFor(const fs::path& target) {
    for (Entry& e : entries_)
        if (e.target == target) return &e;
    entries_.push_back(Entry{target, {}, Kind::Bytes, 0, 0});
    return &entries_.back();
}

// False means nothing was noted and the caller still has to save the file.
bool MultiFileCommit::add(const fs::path& target, std::string_view bytes) {
    if (!allowed(target)) return false;
    Entry* e = entryFor(target);
    e->kind = Kind::Bytes;
    e->bytes = bytes;
    return true;
}

// The caller must already have written the bytes to Files::temporaryPathFor(target). commit() puts
// size and sum in the record unchecked; recover() is what compares them with the file, so wrong
// values would make it drop the change.
bool MultiFileCommit::addWritten(const fs::path& target, std::uint64_t size, std::uint64_t sum) {
    if (!allowed(target)) return false;
    Entry* e = entryFor(target);
    *e = {target, {}, Kind::Written, size, sum};
    return true;
}

bool MultiFileCommit::remove(const fs::path& target) {
    if (!allowed(target)) return false;
    Entry* e = entryFor(target);
    *e = {target, {}, Kind::Removal};
    return true;
}

// Null also for a target whose entry is Written or Removal, as their contents are not in memory.
const std::string* MultiFileCommit::pending(const fs::path& target) const {
    for (const Entry& e : entries_)
        if (e.target == target && e.kind == Kind::Bytes) return &e.bytes;
    return nullptr;
}

// Takes the files noted by addWritten() too, so after a failed commit they must be written anew
// before another try.
void MultiFileCommit::removeTemporaries(const std::vector<const Entry*>& changed) const {
    for (const Entry* e : changed)
        if (e->kind != Kind::Removal) ::unlink(Files::temporaryPathFor(e->target).c_str());
}

// Stops at the first failure and leaves the temporaries made so far to the caller. Written entries
// are passed over, as theirs exist already.
bool MultiFileCommit::writeTemporaries(const std::vector<const Entry*>& changed) {
    for (const Entry* e : changed) {
        if (e->kind != Kind::Bytes) continue;
        fs::path temp = Files::temporaryPathFor(e->target);
        ::unlink(temp.c_str());  // a stale one of this process id, never written through
        std::string error;
        if (!Files::writeNewFileSynced(temp, e->bytes, error)) {
            Log::error("Cannot write " + e->target.string() + ": " + error + "; none of the " +
                       std::to_string(changed.size()) + " files of this change is saved");
            return false;
        }
    }
    return true;
}

bool MultiFileCommit::writeRecord(const std::vector<const Entry*>& changed) {
    std::string text = std::string(kRecordHeader) + "\n";
    // Sixteen hex digits and the closing zero.
    char sum[17];
    for (const Entry* e : changed) {
        std::string target = relativeName(dir_, e->target);
        if (e->kind == Kind::Removal) {
            text += std::string(kRemoveWord) + "\t" + target + "\n";
            continue;
        }
        bool written = e->kind == Kind::Written;
        std::uint64_t size = written ? e->size : e->bytes.size();
        std::snprintf(sum, sizeof sum, "%016llx",
                      static_cast<unsigned long long>(written ? e->sum : checksum(e->bytes)));
        text += std::to_string(size) + "\t" + sum + "\t" +
                relativeName(dir_, Files::temporaryPathFor(e->target)) + "\t" + target + "\n";
    }
    text += "end\n";
    // The record too is written and flushed under another name, then renamed, so under its own
    // name it appears whole or not at all.
    fs::path temp = Files::temporaryPathFor(recordPath());
    ::unlink(temp.c_str());
    std::string error;
    bool ok = Files::writeNewFileSynced(temp, text, error);
    if (ok && !renameFile(temp, recordPath())) {
        ok = false;
        error = std::strerror(errno);
        ::unlink(temp.c_str());
    }
    if (!ok) {
        Log::error("Cannot write the commit record: " + error + "; none of the " + std::to_string(changed.size()) +
                   " files of this change is saved");
        return false;
    }
    // The record is in place: from here on the change is made, now or at the next start.
    if (!Files::syncFolder(dir_)) Log::error(std::string("Cannot flush the data folder: ") + std::strerror(errno));
    return true;
}

bool MultiFileCommit::commit() {
    std::vector<const Entry*> changed;
    std::error_code ec;
    for (const Entry& e : entries_) {
        // Counted as changed without comparing: the temporary is there and has to be moved or
        // deleted either way.
        if (e.kind == Kind::Written) {
            changed.push_back(&e);
        } else if (e.kind == Kind::Removal) {
            // A link that points nowhere still counts as present and is removed.
            if (fs::symlink_status(e.target, ec).type() != fs::file_type::not_found) changed.push_back(&e);
        } else {
            auto current = readWhole(e.target);
            if (!current || *current != e.bytes) changed.push_back(&e);
        }
    }
    if (changed.empty()) return true;
    // Runs before any temporaries are written, since the new ones may bear the same names, and
    // before a new record replaces the old.
    if (fs::exists(recordPath(), ec)) recover(dir_);  // one of this run that stopped after its record
    // A lone Written or Removal entry still goes through the record.
    if (changed.size() == 1 && changed[0]->kind == Kind::Bytes) {
        // One file needs no record: its own atomic replace is all or nothing.
        return Files::writeFileAtomic(changed[0]->target, changed[0]->bytes);
    }
    if (!writeTemporaries(changed)) {
        removeTemporaries(changed);
        return false;
    }
    // writeRecord() is false only when the new record is not in place; a failed folder flush after
    // the rename is just logged. So no new record names the temporaries deleted here.
    if (!writeRecord(changed)) {
        removeTemporaries(changed);
        return false;
    }
    // The targets now change one by one. A kill in between leaves a mixture, which the record
    // still on disk lets recover() complete.
    for (const Entry* e : changed) {
        if (e->kind == Kind::Removal) {
            ::unlink(e->target.c_str());
            continue;
        }
        if (!renameFile(Files::temporaryPathFor(e->target), e->target)) {
            Log::error("Cannot put " + e->target.string() + " in place: " + std::strerror(errno) +
                       "; trying the rest of the change once more");
            recover(dir_);
            // recover() keeps the record when a rename fails again, so false here means the change
            // is still waiting for the next start.
            return !fs::exists(recordPath(), ec);
        }
    }
    // Both folders are flushed before the record goes: otherwise a power cut could keep the
    // deletion of the record and lose a rename, with nothing left to finish it.
    syncRecordingsFolder(dir_);
    if (!Files::syncFolder(dir_)) Log::error(std::string("Cannot flush the data folder: ") + std::strerror(errno));
    ::unlink(recordPath().c_str());
    Files::syncFolder(dir_);
    return true;
}

// Returns nothing; whether the record is still there tells a caller if work remains. Every line is
// checked before any file is touched.
void MultiFileCommit::recover(const fs::path& dataDir) {
    fs::path record = dataDir / kRecordName;
    std::error_code ec;
    if (fs::symlink_status(record, ec).type() == fs::file_type::not_found) return;
    auto text = readWhole(record);
    auto lines = text ? parseRecord(*text) : std::nullopt;
    if (!lines) {
        std::string error;
        Files::moveAsidePath(record, error);
        Log::error("The commit record of an earlier run is not whole; kept aside as " + record.string() +
                   ".bad, the files it names are as they were");
        return;
    }
    for (const RecordLine& r : *lines) {
        // A removal has no temporary, so only its target is checked. One line that fails voids the
        // whole record.
        if (knownStore(r.target) && (r.removal || (ourTemporaryOf(r.temp, r.target) && absentOrPlain(dataDir / r.temp))))
            continue;
        std::string error;
        Files::moveAsidePath(record, error);
        Log::error("The commit record of an earlier run names " + r.temp + " for " + r.target +
                   ", which no change of this app makes; it is void and kept aside as " + record.string() +
                   ".bad, nothing is changed or deleted");
        return;
    }
    // Each file must be found either in place or in its temporary. With three files and a kill
    // after the first rename, the first target matches, the other two match as temporaries, whole
    // stays true and the last loop renames those two. Removals have no contents to check and do
    // not count.
    bool whole = true, anyDone = false;
    for (const RecordLine& r : *lines) {
        if (r.removal) continue;
        bool done = holds(dataDir / r.target, r.size, r.sum);
        anyDone = anyDone || done;
        if (!done && !holds(dataDir / r.temp, r.size, r.sum)) whole = false;
    }
    if (!whole) {
        // The targets are left alone, those to be removed included; only the temporaries and the
        // record go.
        for (const RecordLine& r : *lines)
            if (!r.removal) ::unlink((dataDir / r.temp).c_str());
        ::unlink(record.c_str());
        Files::syncFolder(dataDir);
        if (anyDone) Log::error("A commit of an earlier run lost a file it had written; the rest of it is kept");
        else Log::warning("Dropped a commit that an earlier run had not finished writing; its files are as they were");
        return;
    }
    for (const RecordLine& r : *lines) {
        if (r.removal) {
            ::unlink((dataDir / r.target).c_str());
            continue;
        }
        // Already in place, from the earlier run or an earlier try at recovery. This is what lets
        // the same record be worked through again from the top.
        if (holds(dataDir / r.target, r.size, r.sum)) {
            ::unlink((dataDir / r.temp).c_str());
            continue;
        }
        if (!renameFile(dataDir / r.temp, dataDir / r.target)) {
            Log::error("Cannot finish the commit of an earlier run: " + r.target + ": " + std::strerror(errno) +
                       "; tried again at the next start");
            // Leaving here keeps the record and the remaining temporaries, which the next try
            // needs.
            return;
        }
    }
    // The same order as in commit(): the renames reach the disk before the record is deleted.
    syncRecordingsFolder(dataDir);
    Files::syncFolder(dataDir);
    ::unlink(record.c_str());
    Files::syncFolder(dataDir);
    Log::info("Finished a change of " + std::to_string(lines->size()) + " files that an earlier run had committed");
}

}  // namespace bk
