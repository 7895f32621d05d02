/*
 * Puts together a share request from a packed picture, a subject and a text, and hands it to the
 * platform. Share() copies the picture into the cache folder first; each part that is missing is
 * logged and left out, and the sheet opens with the rest.
 */
#include "services/ShareManager.h"

#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace bk {

namespace {
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
}

void ShareManager::describe(Inspector& in) {
    in.computed("sharePath", [this] { return Json(SharePath().string()); });
    in.op("Share", &ShareManager::Share);
}

std::filesystem::path ShareManager::SharePath() const {
    return engine().platform().files.cacheDir() / kShareFileName;
}

std::string ShareManager::ShareText() const {
    const Json& settings = engine().platform().settings;
    auto link = settings.find("downloadLink");
    if (link == settings.end() || !link->is_string()) {
        Log::warning("Settings give no downloadLink; the share text goes without it");
        return kText;
    }
    return kText + link->get<std::string>();
}

// The pack keeps its pictures as PNG already, so the encoded picture is the file itself.
bool ShareManager::WriteSharePicture(const std::filesystem::path& path) const {
    Platform& p = engine().platform();
    auto bytes = Files::readFile(p.resources.picturePath(kSharePicture));
    // A file shorter than the eight signature bytes compares unequal too, so an empty or cut-off
    // picture is refused here without a length check of its own.
    if (!bytes || bytes->compare(0, kPngSignature.size(), kPngSignature) != 0) {
        Log::error(std::string("Share picture ") + kSharePicture + " is missing or not a PNG; sharing the text alone");
        return false;
    }
    return Files::writeFileAtomic(path, *bytes);
}

void ShareManager::Share() {
    std::filesystem::path path = SharePath();
    Services::Share share;
    // The path is attached only after a successful write; otherwise a picture left from an earlier
    // share could go out.
    if (WriteSharePicture(path)) share.file = path.string();
    share.subject = kSubject;
    share.text = ShareText();
    engine().platform().services.share(share);
}

}  // namespace bk
