#include "services/ShareManager.h"

#include "common/Notices.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace bk {

namespace {
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
}

void ShareManager::describe(Inspector& in) {
    in.computed("sharePath", [this] { return Json(SharePath().string()); });
    in.computed("shareText", [this] { return Json(ShareText()); });
    in.op("Share", &ShareManager::Share);
}

std::filesystem::path ShareManager::SharePath() const {
    return engine().platform().files.cacheDir() / kShareFileName;
}

std::string ShareManager::ShareText() const {
    const Json& settings = engine().platform().settings;
    auto link = settings.find("downloadLink");
    if (link == settings.end() || !link->is_string() || link->get<std::string>().empty()) {
        Log::warning("Settings give no downloadLink; the share text goes without it");
        return TextWithoutLink();
    }
    const std::string address = link->get<std::string>();
    // The text is pasted where others tap it: only a web address that the link check passes.
    if (!address.starts_with("https://") && !address.starts_with("http://")) {
        Log::warning("The downloadLink setting is not a web address; the share text goes without it");
        return TextWithoutLink();
    }
    if (!Services::isOpenableLink(address)) {
        Log::warning("The downloadLink setting does not pass the link check; the share text goes without it");
        return TextWithoutLink();
    }
    return kText + address;
}

// The pack keeps its pictures as PNG already, so the encoded picture is the file itself.
bool ShareManager::WriteSharePicture(const std::filesystem::path& path) const {
    Platform& p = engine().platform();
    auto bytes = Files::readFile(p.resources.picturePath(kSharePicture));
    if (!bytes || bytes->compare(0, kPngSignature.size(), kPngSignature) != 0) {
        Log::error(std::string("Share picture ") + kSharePicture + " is missing or not a PNG; sharing the text alone");
        return false;
    }
    return Files::writeFileAtomic(path, *bytes);
}

void ShareManager::Share() {
    std::filesystem::path path = SharePath();
    Services::Share share;
    if (WriteSharePicture(path)) share.file = path.string();
    share.subject = kSubject;
    share.text = ShareText();
    Services& services = engine().platform().services;
    if (services.share(share)) ShowNoticeOnShownScreen(scene(), DesktopNotice(share.file, services.lastShareCopied()));
}

// The recommendation ends with "Skini ju ovdje: " before the link; without one it ends at the
// sentence before.
std::string ShareManager::TextWithoutLink() {
    std::string text = kText;
    std::size_t cut = text.rfind(" Skini ju ovdje: ");
    return cut == std::string::npos ? text : text.substr(0, cut);
}

std::string ShareManager::DesktopNotice(const std::string& picture, bool copied) {
    std::string text = copied ? "Tekst preporuke je kopiran u međuspremnik: zalijepite ga u poruku."
                              : "Tekst preporuke nije bilo moguće kopirati u međuspremnik.";
    if (!picture.empty()) text += " Slika je spremljena u " + picture + ".";
    return text;
}

}  // namespace bk
