#pragma once
// The one way into the data folder, for every entry point (the window, headless runs,
// --import, backups): makes the folder 0700 when it is missing, takes the lock, finishes or
// drops a change that a killed run committed, and only then clears the temporaries of killed
// runs. Nothing of the folder is read or written before; the lock is held while it lives.
//
//   bk::OpenedDataFolder folder(options.dataDir);
//   if (!folder.ready()) {
//       std::cerr << "bajkolin: " << folder.error() << "\n";
//       return folder.exitStatus();   // 3: another app holds it, 4: it cannot be used
//   }
//   ... read and write folder.path() until the end of the command ...

#include <filesystem>
#include <string>

#include "storage/DataFolderLock.h"

namespace bk {

class OpenedDataFolder {
public:
    static constexpr int kExitHeldByAnother = 3;
    static constexpr int kExitUnusable = 4;

    explicit OpenedDataFolder(std::filesystem::path dir);
    OpenedDataFolder(const OpenedDataFolder&) = delete;
    OpenedDataFolder& operator=(const OpenedDataFolder&) = delete;

    bool ready() const { return lock_.held(); }
    bool heldByAnother() const { return lock_.heldByAnother(); }
    // Why it is not ready, with the system's reason.
    const std::string& error() const { return lock_.error(); }
    int errorNumber() const { return lock_.errorNumber(); }
    // 0 when ready, else kExitHeldByAnother or kExitUnusable.
    int exitStatus() const;
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
    DataFolderLock lock_;
};

}  // namespace bk
