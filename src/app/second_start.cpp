/*
 * Ends a start whose data folder could not be opened, either by handing over to the running window
 * or by printing the folder's error.
 */
#include "app/second_start.h"

#include <iostream>

#include "engine/backends/window_handover.h"

namespace bk {

int startedTwice(const AppOptions& options, const OpenedDataFolder& folder) {
    bool windowStart = !options.headless && !options.script && options.imports.empty();
    // The running window is asked last, and if it does not respond the start falls through to the
    // error.
    if (folder.heldByAnother() && windowStart && askRunningWindowToShow(options.dataDir)) {
        std::cerr << "bajkolin: already running on " << options.dataDir.string() << "; its window is brought to the front\n";
        return 0;
    }
    std::cerr << "bajkolin: " << folder.error() << (folder.heldByAnother() ? " (one app per data folder)" : "") << "\n";
    return folder.exitStatus();
}

}  // namespace bk
