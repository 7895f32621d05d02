/*
 * Saves, checks and restores a backup with one worker thread at a time, while state_ tells the
 * screen how far it is. A restore goes through startCheck, Summary, startRestore and ReadyToCommit
 * to commit; a call made in the wrong state returns without effect. Each job returns the state
 * that follows it. worker_ and target_ have no lock, so the calls that change them belong on one
 * thread.
 */
#include "model/FamilyBackup.h"

#include "engine/log.h"

namespace bk {

namespace fs = std::filesystem;

// Cancel comes before the wait so that a running job can stop early; destroying a thread that is
// still joinable would end the program.
FamilyBackup::~FamilyBackup() {
    progress_.cancel = true;
    join();
}

void FamilyBackup::join() {
    if (worker_.joinable()) worker_.join();
}

bool FamilyBackup::busy() const {
    State s = state_;
    return s == State::Saving || s == State::Checking || s == State::Restoring;
}

void FamilyBackup::run(State during, std::function<State(std::string& message)> work) {
    // A finished worker stays joinable until joined, and assigning a new thread over it would
    // terminate the program.
    join();
    progress_.cancel = false;
    progress_.doneBytes = 0;
    progress_.totalBytes = 0;
    state_ = during;
    worker_ = std::thread([this, work = std::move(work)] {
        std::string message;
        State next = work(message);
        {
            // The message is stored before the state changes, so whoever sees Saved or Failed also
            // finds its text. The lock isn't held during work, because jobs take the same mutex.
            std::lock_guard lock(mutex_);
            message_ = message;
        }
        if (next == State::Failed) Log::error("Backup: " + message);
        state_ = next;
    });
}

void FamilyBackup::startSave(const fs::path& target, const std::string& appVersion, const std::string& date) {
    if (busy()) return;
    target_ = target;
    run(State::Saving, [this, target, appVersion, date](std::string& message) {
        BackupSource source = collectBackupSource(dataDir_);
        if (!writeBackup(dataDir_, source, target, appVersion, date, progress_, message)) return State::Failed;
        message = "Sigurnosna kopija je spremljena: " + target.string();
        return State::Saved;
    });
}

void FamilyBackup::startCheck(const fs::path& file) {
    if (busy()) return;
    target_ = file;
    run(State::Checking, [this, file](std::string& message) {
        auto archive = BackupArchive::open(file, message);
        if (!archive || !archive->verify(progress_, message)) return State::Failed;
        // The archive stays local until it is verified, so summary() can't describe an unchecked
        // one.
        std::lock_guard lock(mutex_);
        archive_ = std::move(archive);
        return State::Summary;
    });
}

void FamilyBackup::startRestore(RestoreMode mode) {
    if (state_ != State::Summary) return;
    // While Restoring only the worker touches the archive.
    run(State::Restoring, [this, mode](std::string& message) {
        auto prepared = prepareRestore(dataDir_, *archive_, mode, progress_, message);
        bool ready = prepared != nullptr;
        std::lock_guard lock(mutex_);
        prepared_ = std::move(prepared);
        return ready ? State::ReadyToCommit : State::Failed;
    });
}

void FamilyBackup::commit() {
    if (state_ != State::ReadyToCommit) return;
    // The worker may still be finishing after it has set ReadyToCommit.
    join();
    std::string message;
    bool done = prepared_->commit(message);
    std::lock_guard lock(mutex_);
    // Both are dropped on failure too, so another try starts with a new check.
    prepared_.reset();
    archive_.reset();
    message_ = done ? "Podaci iz kopije su vraćeni." : message;
    if (!done) Log::error("Backup: " + message);
    state_ = done ? State::Restored : State::Failed;
}

void FamilyBackup::dismiss() {
    if (busy()) return;
    join();
    std::lock_guard lock(mutex_);
    prepared_.reset();
    archive_.reset();
    message_.clear();
    state_ = State::Idle;
}

std::string FamilyBackup::message() const {
    std::lock_guard lock(mutex_);
    return message_;
}

std::optional<BackupSummary> FamilyBackup::summary() const {
    if (state_ != State::Summary) return std::nullopt;
    std::lock_guard lock(mutex_);
    return archive_ ? std::optional(summarizeBackup(*archive_)) : std::nullopt;
}

}  // namespace bk
