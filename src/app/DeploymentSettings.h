#pragma once
// The values a deployment changes (addresses, links, the package identifier ...). The pack
// carries no addresses; they come, each later layer winning key by key, from the build's
// options, a distributor's file in the XDG config folders and the user's own file.

#include <filesystem>
#include <vector>

#include "engine/inspect.h"

namespace bk {

struct Platform;

// Reads both files; a missing user file is normal, an unreadable one is logged and skipped.
Json loadDeploymentSettings(const std::filesystem::path& packSettings,
                            const std::filesystem::path& userSettings);

// The pack's file, then the build's values, then each of `overrides` in turn (the least
// important first); a missing override is normal.
Json loadDeploymentSettings(const std::filesystem::path& packSettings,
                            const std::vector<std::filesystem::path>& overrides);

// The addresses the build was given (-DBAJKOLIN_CONTACT_EMAIL=... and the like); empty
// options are left out.
Json buildDeploymentSettings();

// bajkolin/settings.json in each of $XDG_CONFIG_DIRS (else /etc/xdg), the least important
// first; relative folders are ignored.
std::vector<std::filesystem::path> distributorSettingsFiles();

// Loads the settings into the platform and applies the ones the platform itself uses.
// `overrides` as above: the distributors' files, then the user's.
void applyDeploymentSettings(Platform& platform, const std::vector<std::filesystem::path>& overrides);

}  // namespace bk
