/*
 * Holds the preferences in a map filled once by the constructor, and rewrites the whole file from
 * that map after a change. load tells apart a missing file, one it cannot use and one with some
 * entries left out; for the last two it tries to keep the old content under another name. When
 * that fails held_ is set, and from then on flush refuses to write while the map goes on serving
 * reads and changes in memory.
 */
#include "engine/preference_store.h"

#include "engine/bounded_input.h"
#include "engine/files.h"
#include "engine/log.h"

namespace bk {

namespace fs = std::filesystem;

namespace {

bool fitsInt32(const Json& value) {
    // Unsigned numbers must be settled before the signed read: 18446744073709551615 would come out
    // of it as -1 and pass.
    if (value.is_number_unsigned()) return value.get<unsigned long long>() <= unsigned(INT32_MAX);
    long long v = value.get<long long>();
    return v >= INT32_MIN && v <= INT32_MAX;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) { load(); }

std::optional<std::map<std::string, std::int32_t>> PreferenceStore::parseValues(std::string_view text, bool& dropped,
                                                                               std::string& error) {
    std::optional<Json> j = parseJsonWithin(text, {kMaxBytes, 8}, error);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::int32_t> values;
    dropped = false;
    for (auto& [key, value] : j->items()) {
        if (value.is_number_integer() && fitsInt32(value)) {
            values[key] = static_cast<std::int32_t>(value.get<long long>());
        } else {
            Log::error("Preference " + key + " is not a 32-bit whole number (" + dumpLine(value).substr(0, 40) + "); ignored");
            dropped = true;
        }
    }
    return values;
}

void PreferenceStore::load() {
    std::error_code ec;
    // symlink_status does not follow a link, so a link whose target is missing is not taken for a
    // first run without a file.
    if (fs::symlink_status(file_, ec).type() == fs::file_type::not_found) return;
    std::string error;
    bool dropped = false;
    std::optional<std::map<std::string, std::int32_t>> values;
    if (auto text = readFileWithin(file_, kMaxBytes, error)) values = parseValues(*text, dropped, error);
    if (!values) {
        std::string moveError;
        if (Files::moveAsidePath(file_, moveError)) {
            Log::error("Preferences file " + file_.string() + " is unreadable (" + error +
                       "); kept aside as .bad, starting without it");
        } else {
            held_ = true;
            Log::error("Preferences file " + file_.string() + " is unreadable (" + error + ") and cannot be moved aside (" +
                       moveError + "); it is left as it is and no preference is saved in this run");
        }
        return;
    }
    values_ = std::move(*values);
    // The next flush drops what was ignored: keep the file as it was beside it.
    if (dropped) {
        fs::path aside = file_;
        aside += ".bad";
        auto bytes = readFileWithin(file_, kMaxBytes, error);
        // Without the copy, the entries left out would be lost at the next flush, so saving is
        // given up for this run; the values that did parse stay usable.
        if (!bytes || !Files::writeFileAtomic(aside, *bytes)) held_ = true;
    }
}

void PreferenceStore::flush() const {
    if (held_) {
        Log::error("Preference not saved: the unreadable preferences file is still in its place");
        return;
    }
    Json j = Json::object();
    for (const auto& [k, v] : values_) j[k] = v;
    unsaved_ = !Files::writeFileAtomic(file_, j.dump(1, '\t') + "\n");
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

std::int32_t PreferenceStore::getInt(const std::string& key, std::int32_t fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void PreferenceStore::setInt(const std::string& key, std::int32_t value) {
    // A value already stored is on disk: saving the settings screen rewrote the file for each
    // of its keys, an fsync each.
    auto it = values_.find(key);
    // After a failed write the map already holds the new value; without unsaved_, setting the same
    // value again would return here and never retry the write.
    if (it != values_.end() && it->second == value && !unsaved_) return;
    values_[key] = value;
    flush();
}

void PreferenceStore::setInts(const std::vector<std::pair<std::string, std::int32_t>>& values) {
    // A key listed twice keeps its later value.
    for (const auto& [key, value] : values) values_[key] = value;
    flush();
}

void PreferenceStore::deleteKey(const std::string& key) {
    // erase returns 0 for an unknown key, and the file is then left alone.
    if (values_.erase(key)) flush();
}

}  // namespace bk
