/*
 * Loads and saves one JSON object under a version number. parseJsonStore() sorts the bytes into
 * empty, usable or bad, and load() acts on that: an empty file stays in place, a bad or unreadable
 * one is moved aside, and both give nullopt, as an absent file does. save() stamps the version
 * that the next load() compares.
 */
#include "storage/VersionedJsonFile.h"

#include "engine/bounded_input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "storage/FileReplace.h"

namespace bk {

namespace {
constexpr std::string_view kVersion = "version";

JsonStoreText bad(std::string why) {
    JsonStoreText t;
    t.kind = JsonStoreText::Kind::Bad;
    t.error = std::move(why);
    return t;
}
}  // namespace

JsonStoreText parseJsonStore(std::string_view bytes, int version) {
    if (bytes.empty()) return {};
    std::string error;
    std::optional<Json> parsed = parseJsonWithin(bytes, kStateFileLimits, error);
    if (!parsed) return bad(error);
    if (!parsed->is_object()) return bad("not a JSON object");
    auto v = parsed->find(kVersion);
    if (v == parsed->end() || !v->is_number_integer()) return bad("no version number");
    // Compared as unsigned long long, so a huge number is not cut down to a match: 4294967297
    // would become 1 in 32 bits. A negative number is not unsigned and fails before the
    // comparison.
    if (!v->is_number_unsigned() || v->get<unsigned long long>() != unsigned(version)) {
        return bad("version " + v->dump() + ", this app reads version " + std::to_string(version));
    }
    JsonStoreText t;
    t.kind = JsonStoreText::Kind::Loaded;
    // `v` points into the object moved here and must not be used afterwards.
    t.body = std::move(*parsed);
    return t;
}

std::optional<Json> VersionedJsonFile::load() const {
    if (!files_.exists(name_)) return std::nullopt;
    std::string error;
    auto bytes = files_.read(name_, error);
    JsonStoreText text = bytes ? parseJsonStore(*bytes, version_) : bad(error);
    if (text.kind == JsonStoreText::Kind::Loaded) return std::move(text.body);
    if (text.kind == JsonStoreText::Kind::Missing) {
        // Never written empty: an empty file held nothing worth keeping.
        Log::warning(what_ + " file " + name_ + " is empty; starting without it");
        return std::nullopt;
    }
    Log::error(what_ + " file " + name_ + " is unusable (" + text.error + "); starting without it");
    files_.moveAside(name_);
    return std::nullopt;
}

void VersionedJsonFile::keepCopyOfPartlyRead() const { files_.copyAside(name_); }

bool VersionedJsonFile::save(Json body) const {
    // A version already in `body` is overwritten, so a body from load() can be passed back.
    body[std::string(kVersion)] = version_;
    if (statefiles::replaceIfChanged(files_, name_, body.dump())) return true;
    Log::error(what_ + " file " + name_ + " could not be saved; the change is kept only until the app closes");
    return false;
}

}  // namespace bk
