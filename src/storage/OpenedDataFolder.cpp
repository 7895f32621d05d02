#include "storage/OpenedDataFolder.h"

#include "engine/platform.h"
#include "storage/MultiFileCommit.h"

namespace bk {

OpenedDataFolder::OpenedDataFolder(std::filesystem::path dir) : dir_(std::move(dir)), lock_(dir_) {
    if (!lock_.held()) return;
    // In this order: a temporary cleared first would be a committed file lost.
    MultiFileCommit::recover(dir_);
    Files::clearStaleTemporaries(dir_);
}

int OpenedDataFolder::exitStatus() const {
    if (ready()) return 0;
    return heldByAnother() ? kExitHeldByAnother : kExitUnusable;
}

}  // namespace bk
