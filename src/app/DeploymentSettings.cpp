/*
 * Builds the settings as one JSON object out of layers: the pack's file, the values built into the
 * program, then the override files in their order. A file that is missing or unusable counts as an
 * empty object, so the other layers still apply. The result is stored in the platform, and the
 * package identifier is handed on to its services.
 */
#include "app/DeploymentSettings.h"

#include <cstdlib>
#include <string_view>

#include "engine/bounded_input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "build_settings.h"  // generated from the build's options

namespace bk {

namespace fs = std::filesystem;

namespace {
Json readObject(const fs::path& file, bool required) {
    std::error_code ec;
    // symlink_status does not follow links, so a link that points nowhere is not taken for a
    // missing file; it goes on to the reader and its failure is logged.
    if (file.empty() || fs::symlink_status(file, ec).type() == fs::file_type::not_found) {
        if (required) Log::error("Settings file missing: " + file.string());
        return Json::object();
    }
    std::string error;
    std::optional<Json> j = readJsonFileWithin(file, kSettingsLimits, error);
    if (j && j->is_object()) return std::move(*j);
    if (j) error = "not a JSON object";
    Log::error("Settings file " + file.string() + " is unusable (" + error + "); its settings are not used");
    return Json::object();
}

// Replaces whole top-level values without merging inside them: {"a":{"y":2}} over {"a":{"x":1}}
// leaves {"a":{"y":2}}.
void layOver(Json& settings, const Json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) settings[it.key()] = it.value();
}
}  // namespace

Json buildDeploymentSettings() {
    Json built = Json::parse(kBuildSettings, nullptr, false);
    Json out = Json::object();
    if (!built.is_object()) return out;
    for (auto it = built.begin(); it != built.end(); ++it) {
        // An option left empty must not get in, or it would overwrite the pack's value when laid
        // over it.
        if (it.value().is_string() && !it.value().get<std::string>().empty()) out[it.key()] = it.value();
    }
    return out;
}

std::vector<fs::path> distributorSettingsFiles() {
    const char* env = std::getenv("XDG_CONFIG_DIRS");
    std::string_view dirs = env && *env ? env : "/etc/xdg";
    std::vector<fs::path> files;
    while (!dirs.empty()) {
        std::size_t colon = dirs.find(':');
        fs::path dir(dirs.substr(0, colon));
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // Inserting at the front reverses the list: "/a:/b" gives the file under /b, then the one
        // under /a, so the folder named first is laid over last and wins.
        if (dir.is_absolute()) files.insert(files.begin(), dir / "bajkolin" / "settings.json");
    }
    return files;
}

Json loadDeploymentSettings(const fs::path& packSettings, const std::vector<fs::path>& overrides) {
    Json settings = readObject(packSettings, true);
    layOver(settings, buildDeploymentSettings());
    for (const fs::path& file : overrides) layOver(settings, readObject(file, false));
    return settings;
}

Json loadDeploymentSettings(const fs::path& packSettings, const fs::path& userSettings) {
    return loadDeploymentSettings(packSettings, std::vector<fs::path>{userSettings});
}

void applyDeploymentSettings(Platform& platform, const std::vector<fs::path>& overrides) {
    platform.settings = loadDeploymentSettings(platform.resources.cataloguePath("settings.json"), overrides);
    auto id = platform.settings.find("packageIdentifier");
    if (id != platform.settings.end() && id->is_string()) {
        platform.services.packageIdentifier = id->get<std::string>();
    } else {
        Log::warning("Settings give no packageIdentifier");
    }
}

}  // namespace bk
