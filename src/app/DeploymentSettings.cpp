#include "app/DeploymentSettings.h"

#include "engine/bounded_input.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace bk {

namespace fs = std::filesystem;

namespace {
Json readObject(const fs::path& file, bool required) {
    std::error_code ec;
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
}  // namespace

Json loadDeploymentSettings(const fs::path& packSettings, const fs::path& userSettings) {
    Json settings = readObject(packSettings, true);
    Json user = readObject(userSettings, false);
    for (auto it = user.begin(); it != user.end(); ++it) settings[it.key()] = it.value();
    return settings;
}

void applyDeploymentSettings(Platform& platform, const fs::path& userSettings) {
    platform.settings = loadDeploymentSettings(platform.resources.cataloguePath("settings.json"), userSettings);
    auto id = platform.settings.find("packageIdentifier");
    if (id != platform.settings.end() && id->is_string()) {
        platform.services.packageIdentifier = id->get<std::string>();
    } else {
        Log::warning("Settings give no packageIdentifier");
    }
}

}  // namespace bk
