#pragma once
// The backup of the settings screen: writing a backup file, checking one and bringing it in,
// the slow parts on a worker so the screen keeps drawing its progress. The last step of a
// restore, the commit, runs on the caller's thread (the one that saves everything else).

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "storage/BackupRestore.h"

namespace bk {

class FamilyBackup {
public:
    enum class State { Idle, Saving, Saved, Checking, Summary, Restoring, ReadyToCommit, Restored, Failed };

    explicit FamilyBackup(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}
    ~FamilyBackup();
    FamilyBackup(const FamilyBackup&) = delete;
    FamilyBackup& operator=(const FamilyBackup&) = delete;

    void startSave(const std::filesystem::path& target, const std::string& appVersion, const std::string& date);
    void startCheck(const std::filesystem::path& file);
    // From Summary: prepares on the worker; commit() finishes it.
    void startRestore(RestoreMode mode);
    // From ReadyToCommit: the one commit; Restored or Failed.
    void commit();
    void cancel() { progress_.cancel = true; }
    // Back to Idle from a finished state (the summary declined, a message read).
    void dismiss();

    State state() const { return state_; }
    bool busy() const;
    std::string message() const;
    std::optional<BackupSummary> summary() const;
    const std::filesystem::path& target() const { return target_; }
    std::uint64_t doneBytes() const { return progress_.doneBytes; }
    std::uint64_t totalBytes() const { return progress_.totalBytes; }

private:
    void run(State during, std::function<State(std::string& message)> work);
    void join();

    std::filesystem::path dataDir_, target_;
    BackupProgress progress_;
    std::atomic<State> state_{State::Idle};
    std::thread worker_;
    mutable std::mutex mutex_;  // guards the three below, written by the worker
    std::string message_;
    std::unique_ptr<BackupArchive> archive_;
    std::unique_ptr<PreparedRestore> prepared_;
};

}  // namespace bk
