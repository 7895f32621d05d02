/*
 * Turns resource names into locations under one pack directory and loads catalogue JSON from
 * there. The path functions only join text and do not look at the disk; readCatalogue reads and
 * parses within kContentLimits, and a failure of either step ends in a log line and null JSON.
 */
#include "engine/resources.h"

#include "engine/bounded_input.h"
#include "engine/log.h"

namespace bk {

namespace fs = std::filesystem;

// The extension is added as text, so "ui/star" becomes pictures/ui/star.png.
fs::path Resources::picturePath(std::string_view r) const {
    return packDir_ / "pictures" / (std::string(r) + ".png");
}

fs::path Resources::audioPath(std::string_view r) const {
    return packDir_ / "audio" / (std::string(r) + ".flac");
}

fs::path Resources::cataloguePath(std::string_view f) const { return packDir_ / "catalogue" / std::string(f); }

fs::path Resources::layoutPath(std::string_view s) const {
    return packDir_ / "layouts" / (std::string(s) + ".json");
}

Json Resources::readCatalogue(std::string_view file) const {
    fs::path p = cataloguePath(file);
    std::string error;
    auto text = readFileWithin(p, kContentLimits.maxBytes, error);
    if (!text) {
        Log::error("Content file cannot be read: " + p.string() + ": " + error);
        return nullptr;
    }
    auto j = parseJsonWithin(*text, kContentLimits, error);
    if (!j) {
        Log::error("Content file is unusable: " + p.string() + ": " + error);
        return nullptr;
    }
    return std::move(*j);
}

}  // namespace bk
