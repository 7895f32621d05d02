/*
 * Turns the index of own recordings into JSON text and back; reading and writing the file itself
 * is left to the caller. Parsing has two levels of failure: a wrong outer shape rejects the whole
 * text with a reason, while a bad entry is only counted as skipped and the rest are kept.
 */
#include "storage/RecordingIndexFile.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace bk::recordingindex {

using Json = nlohmann::json;

namespace {

constexpr int kVersion = 1;
// 86400 seconds, the longest length an entry may state.
constexpr double kMaxSeconds = 24 * 3600.0;

// The limit counts bytes, not characters, so a title with accented letters reaches it sooner. A
// longer text is refused, not cut.
std::optional<std::string> text(const Json& entry, const char* key, std::size_t maxBytes) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return std::nullopt;
    auto s = it->get<std::string>();
    if (s.size() > maxBytes) return std::nullopt;
    return s;
}

// Whole numbers are accepted as well as fractions, and both bounds are included.
std::optional<double> number(const Json& entry, const char* key, double lo, double hi) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_number()) return std::nullopt;
    double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<OwnRecording> entryOf(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto id = text(entry, "id", 40);
    auto title = text(entry, "title", kMaxTitleBytes);
    auto cover = text(entry, "cover", 200);
    auto date = text(entry, "date", 40);
    auto seconds = number(entry, "length", 0, kMaxSeconds);
    auto measured = number(entry, "measuredLufs", -200, 20);
    auto applied = number(entry, "appliedLufs", -200, 20);
    // The order matters: the id is looked into only once it is known to be there.
    if (!id || !isValidId(*id) || !title || !cover || !date || !seconds || !measured || !applied) return std::nullopt;
    // A cover names a picture of the pack, never a path out of it.
    if (cover->find("..") != std::string::npos || (!cover->empty() && cover->front() == '/')) return std::nullopt;
    // The one optional field: when missing it means false, but a value such as 1 or "true" costs
    // the whole entry.
    auto favorite = entry.find("favorite");
    if (favorite != entry.end() && !favorite->is_boolean()) return std::nullopt;
    bool hearted = favorite != entry.end() && favorite->get<bool>();
    return OwnRecording{*id, *title, *seconds, *cover, *measured, *applied, *date, hearted};
}

}  // namespace

// The ranges are spelled out, so the locale has no say; dots and slashes are excluded because the
// id names a file.
bool isValidId(std::string_view id) {
    if (id.empty() || id.size() > 40) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::optional<Parsed> parse(std::string_view bytes, std::string& error) {
    // With exceptions turned off, broken text comes back as a discarded value.
    Json doc = Json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<long long>() != kVersion) {
        error = "unknown version";
        return std::nullopt;
    }
    auto list = doc.find("recordings");
    if (list == doc.end() || !list->is_array()) {
        error = "no list of recordings";
        return std::nullopt;
    }
    Parsed parsed;
    std::set<std::string> ids;
    for (const Json& entry : *list) {
        auto r = entryOf(entry);
        // Of two entries with the same id the first is kept. An invalid entry does not claim its
        // id, so a valid one after it can still be taken.
        if (!r || !ids.insert(r->id).second) {
            ++parsed.skipped;
            continue;
        }
        parsed.recordings.push_back(std::move(*r));
    }
    return parsed;
}

std::string serialize(const std::vector<OwnRecording>& recordings) {
    // An explicit array, so that an empty list is written as [] and not as null, which parse would
    // refuse.
    Json list = Json::array();
    for (const auto& r : recordings) {
        list.push_back({{"id", r.id}, {"title", r.title}, {"length", r.seconds}, {"cover", r.cover},
                        {"measuredLufs", r.measuredLufs}, {"appliedLufs", r.appliedLufs}, {"date", r.date},
                        {"favorite", r.favorite}});
    }
    Json doc = {{"version", kVersion}, {"recordings", list}};
    // A tag's title need not be UTF-8: what is not is replaced, never a reason to fail.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace bk::recordingindex
