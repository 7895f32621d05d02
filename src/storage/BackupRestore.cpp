/*
 * Puts a verified backup into the data folder, either in place of what is there or joined with it.
 * prepareRestore() works out a plan of stores to write, paths to remove and recordings to bring
 * in, streams the recordings into temporaries and queues the rest in one MultiFileCommit; commit()
 * then carries it out. Until then a cancel or failure just drops the PreparedRestore, whose
 * destructor clears the temporaries. The archive must have passed verify() first, since that is
 * what fills its stores.
 */
#include "storage/BackupRestore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "engine/file_calls.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "storage/ListeningHistoryFile.h"
#include "storage/MultiFileCommit.h"
#include "storage/RecordingIndexFile.h"
#include "storage/Sha256.h"
#include "storage/StateXml.h"

namespace bk {

namespace fs = std::filesystem;

namespace {

const std::string kNotRestored = "Kopiju nije moguće vratiti; podaci su ostali kakvi su bili.";

std::string idOf(const std::string& recordingPath) {
    return fs::path(recordingPath).stem().string();
}

std::string recordingPath(const std::string& id) { return "recordings/" + id + ".opus"; }

// The recording's audio streamed from the backup into the temporary of its place here.
bool writeRecording(const BackupArchive& archive, const std::string& from, const fs::path& target,
                    MultiFileCommit& commit, std::string& error) {
    // A temporary left from an earlier run would make the O_EXCL open fail, so it is removed
    // first.
    fs::path temp = Files::temporaryPathFor(target);
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = kNotRestored + " (" + temp.string() + ": " + std::strerror(errno) + ")";
        return false;
    }
    // Size and checksum are gathered while streaming and handed to the commit at the end, so the
    // whole audio is never held in memory here.
    std::uint64_t size = 0, sum = MultiFileCommit::kChecksumStart;
    int writeError = 0;
    bool copied = archive.copyEntry(from, [&](std::string_view piece) {
        sum = MultiFileCommit::checksum(piece, sum);
        size += piece.size();
        // write() may take only part of a piece, so the rest is offered again; a signal before any
        // byte was written just repeats the call, and a result of 0 counts as EIO rather than
        // looping for ever.
        while (!piece.empty()) {
            ssize_t n = FileCalls::current().write(fd, piece.data(), piece.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                writeError = n < 0 ? errno : EIO;
                return false;
            }
            piece.remove_prefix(std::size_t(n));
        }
        return true;
    }, error);
    // Forced to disk before the commit is told of the file, so that it is not given audio that is
    // still only in the system's cache.
    bool synced = copied && FileCalls::current().fsync(fd) == 0;
    if (copied && !synced) writeError = errno;
    ::close(fd);
    if (!synced) {
        ::unlink(temp.c_str());
        if (writeError) error = kNotRestored + " (" + temp.string() + ": " + std::strerror(writeError) + ")";
        return false;
    }
    return commit.addWritten(target, size, sum);
}

std::map<std::string, std::string> recordingSums(const BackupManifest& manifest) {
    std::map<std::string, std::string> sums;
    for (const auto& f : manifest.files)
        if (f.path.ends_with(".opus")) sums[idOf(f.path)] = f.sha256;
    return sums;
}

std::map<std::string, std::string> hereSums(const fs::path& dataDir, const BackupSource& here) {
    std::map<std::string, std::string> sums;
    for (const auto& path : here.recordings) {
        std::uint64_t size = 0;
        // A file that cannot be read gets an empty sum, which equals no 64-digit sum from a
        // manifest, so its audio counts as different from the backup's.
        sums[idOf(path)] = Sha256::ofFile(dataDir / path, size).value_or("");
    }
    return sums;
}

struct RestorePlan {
    StoreFiles stores;
    std::set<std::string> removals;                // paths
    std::map<std::string, std::string> recordings;  // backup path -> path here
};

// Stores are written whether or not they differ, but a recording is copied only if its id is
// absent here or its sum differs. With r1 the same on both sides, r2 only here and r3 only in the
// backup, r1 is left alone, r2 is removed and r3 is copied.
RestorePlan replacePlan(const fs::path& dataDir, const BackupArchive& archive, const BackupSource& here) {
    RestorePlan plan;
    plan.stores = archive.stores();
    for (const auto& [name, bytes] : here.stores)
        if (!plan.stores.count(name)) plan.removals.insert(name);
    auto theirs = recordingSums(archive.manifest());
    auto ours = hereSums(dataDir, here);
    for (const auto& path : here.recordings)
        if (!theirs.count(idOf(path))) plan.removals.insert(path);
    for (const auto& [id, sum] : theirs) {
        auto same = ours.find(id);
        if (same == ours.end() || same->second != sum) plan.recordings[recordingPath(id)] = recordingPath(id);
    }
    return plan;
}

// Joining removes nothing, so `removals` stays empty. A recording may change its id on the way:
// the backup's r1 is written as r2 if r1 here is other audio.
std::optional<RestorePlan> mergePlan(const fs::path& dataDir, const BackupArchive& archive, const BackupSource& here,
                                     std::string& error) {
    auto theirs = recordingSums(archive.manifest());
    auto merged = mergeStores(here.stores, archive.stores(), hereSums(dataDir, here), theirs, error);
    if (!merged) return std::nullopt;
    RestorePlan plan;
    plan.stores = std::move(merged->files);
    for (const auto& [from, to] : merged->recordingIds) plan.recordings[recordingPath(from)] = recordingPath(to);
    return plan;
}

}  // namespace

// An absent or unreadable store just leaves its field as BackupSummary starts it; the summary
// itself does not fail.
BackupSummary summarizeBackup(const BackupArchive& archive) {
    BackupSummary s;
    s.date = archive.manifest().date;
    const StoreFiles& stores = archive.stores();
    std::string error;
    if (auto it = stores.find(std::string(statexml::kProfilesFile.substr(1))); it != stores.end())
        if (auto profiles = statexml::readProfiles(it->second, error)) s.children = *profiles;
    if (auto it = stores.find(std::string(statexml::kFavoritesFile.substr(1))); it != stores.end())
        if (auto favorites = statexml::readFavorites(it->second, error)) s.favorites = int(favorites->size());
    if (auto it = stores.find("recordings/index.json"); it != stores.end())
        if (auto index = recordingindex::parse(it->second, error)) s.recordings = int(index->recordings.size());
    if (auto it = stores.find(std::string(ListeningHistoryFile::kName.substr(1))); it != stores.end()) {
        JsonStoreText t = parseJsonStore(it->second, ListeningHistoryFile::kVersion);
        if (t.kind == JsonStoreText::Kind::Loaded) {
            std::set<int> days;
            // Records are per child and day, so a set is used: two children listening on the same
            // day make one day.
            for (const auto& d : readListeningDays(t.body).days) days.insert(d.day);
            s.historyDays = int(days.size());
        }
    }
    return s;
}

PreparedRestore::PreparedRestore(const fs::path& dataDir, std::string date, RestoreMode mode)
    : commit_(dataDir), date_(std::move(date)), mode_(mode) {}

PreparedRestore::~PreparedRestore() {
    if (committed_) return;
    // `written_` holds the final paths, so the temporary's name is worked out again by the same
    // function that writeRecording() used.
    for (const auto& target : written_) ::unlink(Files::temporaryPathFor(target).c_str());
}

bool PreparedRestore::commit(std::string& error) {
    committed_ = true;
    // A commit that fails has removed its temporaries, or needs them to finish at the next start.
    if (!commit_.commit()) {
        error = kNotRestored;
        return false;
    }
    Log::info("Restored a backup of " + date_ + " (" + (mode_ == RestoreMode::Replace ? "replacing" : "joining") +
              " " + std::to_string(stores_) + " stores and " + std::to_string(written_.size()) + " recordings)");
    return true;
}

std::unique_ptr<PreparedRestore> prepareRestore(const fs::path& dataDir, const BackupArchive& archive,
                                                RestoreMode mode, BackupProgress& progress, std::string& error) {
    BackupSource here = collectBackupSource(dataDir);
    std::optional<RestorePlan> plan =
        mode == RestoreMode::Replace ? replacePlan(dataDir, archive, here) : mergePlan(dataDir, archive, here, error);
    if (!plan) return nullptr;
    std::error_code ec;
    // An error here is left to writeRecording(), whose open() fails with a reason if the folder is
    // not there.
    fs::create_directories(dataDir / "recordings", ec);
    auto prepared = std::make_unique<PreparedRestore>(dataDir, archive.manifest().date, mode);
    progress.doneBytes = 0;
    progress.totalBytes = 0;
    for (const auto& [from, to] : plan->recordings)
        if (const BackupEntry* e = archive.manifest().find(from)) progress.totalBytes += e->size;
    for (const auto& [from, to] : plan->recordings) {
        fs::path target = dataDir / to;
        // A cancel is looked at between recordings, so one already being copied is finished first.
        if (progress.cancel || !writeRecording(archive, from, target, prepared->commit_, error)) {
            if (progress.cancel) error = "Vraćanje kopije je prekinuto; podaci su ostali kakvi su bili.";
            return nullptr;  // its destructor removes what was written
        }
        prepared->written_.push_back(target);
        if (const BackupEntry* e = archive.manifest().find(from)) progress.doneBytes += e->size;
    }
    // The stores and removals join the same commit as the recordings, so that an index is not put
    // in place apart from the audio it names.
    for (const auto& [name, bytes] : plan->stores) prepared->commit_.add(dataDir / name, bytes);
    for (const auto& name : plan->removals) prepared->commit_.remove(dataDir / name);
    prepared->stores_ = plan->stores.size() + plan->removals.size();
    return prepared;
}

// Prepares and commits in one call; when nothing could be prepared, commit() is not tried and
// `error` keeps the reason from the first step.
bool restoreBackup(const fs::path& dataDir, const BackupArchive& archive, RestoreMode mode, BackupProgress& progress,
                   std::string& error) {
    auto prepared = prepareRestore(dataDir, archive, mode, progress, error);
    return prepared && prepared->commit(error);
}

}  // namespace bk
