#include "app/DeploymentSettings.h"

#include <cstdlib>

#include "engine/log.h"
#include "engine/platform.h"

namespace bk {

namespace fs = std::filesystem;

fs::path userSettingsPath() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return fs::path(xdg) / "bajkolin" / "settings.json";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config" / "bajkolin" / "settings.json";
    return {};
}

namespace {
Json readObject(const fs::path& file, bool required) {
    if (file.empty() || !fs::exists(file)) {
        if (required) Log::error("Settings file missing: " + file.string());
        return Json::object();
    }
    auto text = Files::readFile(file);
    if (!text) {
        Log::error("Settings file cannot be read: " + file.string());
        return Json::object();
    }
    try {
        Json j = Json::parse(*text);
        if (j.is_object()) return j;
        Log::error("Settings file is not a JSON object: " + file.string());
    } catch (const Json::parse_error& e) {
        Log::error("Settings file is not valid JSON: " + file.string() + ": " + e.what());
    }
    return Json::object();
}
}  // namespace

Json loadDeploymentSettings(const fs::path& packSettings, const fs::path& userSettings) {
    Json settings = readObject(packSettings, true);
    Json user = readObject(userSettings, false);
    for (auto it = user.begin(); it != user.end(); ++it) settings[it.key()] = it.value();
    return settings;
}

void applyDeploymentSettings(Platform& platform) {
    platform.settings = loadDeploymentSettings(platform.resources.cataloguePath("settings.json"), userSettingsPath());
    auto id = platform.settings.find("packageIdentifier");
    if (id != platform.settings.end() && id->is_string()) {
        platform.services.packageIdentifier = id->get<std::string>();
    } else {
        Log::warning("Settings give no packageIdentifier");
    }
}

}  // namespace bk
