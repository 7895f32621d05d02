#pragma once
// The values a deployment changes (addresses, links, the package identifier ...): the pack's
// settings file, with the user's own settings file laid over it key by key.

#include <filesystem>

#include "engine/inspect.h"

namespace bk {

struct Platform;

// Reads both files; a missing user file is normal, an unreadable one is logged and skipped.
Json loadDeploymentSettings(const std::filesystem::path& packSettings,
                            const std::filesystem::path& userSettings);

// Loads the settings (the user's file may be empty: none) into the platform and applies the
// ones the platform itself uses.
void applyDeploymentSettings(Platform& platform, const std::filesystem::path& userSettings);

}  // namespace bk
