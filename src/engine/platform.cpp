/*
 * Hands three folders to the platform's services; dataDir is not moved because prefs needs it
 * after files.
 */
#include "engine/platform.h"

namespace bk {

namespace fs = std::filesystem;

Platform::Platform(fs::path dataDir, fs::path cacheDir, fs::path packDir)
    : files(dataDir, std::move(cacheDir)),
      prefs(dataDir / "preferences.json"),
      resources(std::move(packDir)) {}

}  // namespace bk
