/*
 * Builds the store address once in start() and opens it on request, recording the app as rated.
 * awake() looks up the DataManager, and OpenRateUsOnStores() works from the url that start() left
 * behind.
 */
#include "services/RateUsManager.h"

#include "common/MailLink.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "storage/PlayerPrefsManager.h"

namespace bk {

void RateUsManager::describe(Inspector& in) {
    in.field("AndroidRatingURI", AndroidRatingURI).field("url", url);
    in.op("OpenRateUsOnStores", &RateUsManager::OpenRateUsOnStores);
}

void RateUsManager::awake() { dataManager = scene().findOn<DataManager>("ScriptsManager"); }

void RateUsManager::start() {
    const Platform& p = engine().platform();
    auto found = p.settings.find("storeAddressTemplate");
    if (found != p.settings.end() && found->is_string()) AndroidRatingURI = found->get<std::string>();
    else Log::warning("Settings give no storeAddressTemplate; the app has no store page");
    // Built only here, so a later change of AndroidRatingURI does not reach url.
    url = BuildUrl(AndroidRatingURI, p.services.packageIdentifier);
}

std::string RateUsManager::BuildUrl(const std::string& storeTemplate, const std::string& packageIdentifier) {
    if (storeTemplate.empty() || packageIdentifier.empty()) return {};
    const std::string id = MyEscapeURL(packageIdentifier);
    std::string out;
    std::size_t from = 0;
    // The search goes on behind the placeholder in the template, so inserted text is not scanned
    // again: "x?id={0}" matches at 5, copies "x?id=", adds the id and resumes at 8.
    for (std::size_t at; (at = storeTemplate.find("{0}", from)) != std::string::npos; from = at + 3) {
        out.append(storeTemplate, from, at - from);
        out += id;
    }
    out.append(storeTemplate, from);
    return out;
}

void RateUsManager::OpenRateUsOnStores() {
    if (url.empty()) Log::warning("Unable to open URL, invalid OS");
    else engine().platform().services.openLink(url);
    // Reached without a store address too; the stored flag is set even when no DataManager was
    // found.
    if (dataManager) dataManager->isRated = true;
    PlayerPrefsManager::SetIsRated(1);
}

}  // namespace bk
