#include "audio/OwnRecordings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <set>

#include "audio/RecordingProcessor.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "storage/RecordingIndexFile.h"

namespace bk {

namespace fs = std::filesystem;

fs::path OwnRecordings::folder() const { return files_.pathOf(kFolder); }

fs::path OwnRecordings::fileOf(const std::string& id) const { return folder() / (id + ".opus"); }

const OwnRecording* OwnRecordings::find(const std::string& id) const {
    auto it = std::find_if(recordings_.begin(), recordings_.end(), [&](const auto& r) { return r.id == id; });
    return it == recordings_.end() ? nullptr : &*it;
}

void OwnRecordings::load() {
    recordings_.clear();
    readWhole_ = false;
    std::error_code ec;
    fs::create_directories(folder(), ec);
    Files::clearStaleTemporaries(folder());
    if (!files_.exists(kIndex)) {
        readWhole_ = true;
        removeOrphans();
        return;
    }
    std::string error;
    auto bytes = files_.read(kIndex, error);
    auto parsed = bytes ? recordingindex::parse(*bytes, error) : std::nullopt;
    if (!parsed) {
        Log::error("Own recordings: cannot read " + files_.pathOf(kIndex).string() + ": " + error);
        files_.moveAside(kIndex);
        return;
    }
    recordings_ = std::move(parsed->recordings);
    if (parsed->skipped > 0) {
        Log::warning("Own recordings: " + std::to_string(parsed->skipped) + " entries of the index could not be read");
        files_.copyAside(kIndex);
        return;
    }
    readWhole_ = true;
    removeOrphans();
}

void OwnRecordings::removeOrphans() {
    std::set<std::string> named;
    for (const auto& r : recordings_) named.insert(r.id + ".opus");
    std::error_code ec;
    for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".opus" || named.count(p.filename().string())) continue;
        if (!it->is_regular_file(ec)) continue;
        if (fs::remove(p, ec)) Log::info("Own recordings: removed " + p.filename().string() + ", which no entry names");
    }
}

std::string OwnRecordings::newId(const std::set<std::string>& reserved) const {
    int next = 1;
    for (const auto& r : recordings_) {
        if (r.id.size() > 1 && r.id[0] == 'r') next = std::max(next, std::atoi(r.id.c_str() + 1) + 1);
    }
    auto idOf = [](int n) { return std::string(1, 'r').append(std::to_string(n)); };
    std::error_code ec;
    while (reserved.count(idOf(next)) || fs::exists(fileOf(idOf(next)), ec)) ++next;
    return idOf(next);
}

bool OwnRecordings::save(const std::vector<OwnRecording>& recordings) {
    return files_.write(kIndex, recordingindex::serialize(recordings));
}

bool OwnRecordings::add(ProcessedRecording& processed, const std::string& id, const std::string& title,
                        const std::string& cover, std::string& error) {
    if (!processed.file || !processed.file->commit()) {
        error = processed.file ? processed.file->error() : "nothing to store";
        return false;
    }
    auto next = recordings_;
    next.push_back({id, cleanTitle(title), processed.seconds, cover, processed.measuredLufs, processed.appliedLufs,
                    nowUtc()});
    if (!save(next)) {
        std::error_code ec;
        fs::remove(fileOf(id), ec);
        error = "cannot write the index";
        return false;
    }
    recordings_ = std::move(next);
    return true;
}

bool OwnRecordings::rename(const std::string& id, const std::string& title) {
    auto next = recordings_;
    auto it = std::find_if(next.begin(), next.end(), [&](const auto& r) { return r.id == id; });
    std::string clean = cleanTitle(title);
    if (it == next.end() || clean.empty()) return false;
    it->title = clean;
    if (!save(next)) return false;
    recordings_ = std::move(next);
    return true;
}

bool OwnRecordings::setCover(const std::string& id, const std::string& cover) {
    auto next = recordings_;
    auto it = std::find_if(next.begin(), next.end(), [&](const auto& r) { return r.id == id; });
    if (it == next.end()) return false;
    it->cover = cover;
    if (!save(next)) return false;
    recordings_ = std::move(next);
    return true;
}

bool OwnRecordings::setFavorite(const std::string& id, bool favorite) {
    auto next = recordings_;
    auto it = std::find_if(next.begin(), next.end(), [&](const auto& r) { return r.id == id; });
    if (it == next.end()) return false;
    it->favorite = favorite;
    if (!save(next)) return false;
    recordings_ = std::move(next);
    return true;
}

bool OwnRecordings::remove(const std::string& name) {
    // A copy: the caller's may live in the list this replaces.
    const std::string id = name;
    auto next = recordings_;
    auto it = std::find_if(next.begin(), next.end(), [&](const auto& r) { return r.id == id; });
    if (it == next.end()) return false;
    next.erase(it);
    if (!save(next)) return false;
    recordings_ = std::move(next);
    std::error_code ec;
    fs::remove(fileOf(id), ec);
    if (ec) Log::warning("Own recordings: cannot remove " + fileOf(id).string() + ": " + ec.message());
    return true;
}

std::string OwnRecordings::cleanTitle(const std::string& title) {
    // The JSON writer's replacement of bytes that are not UTF-8, read back.
    std::string valid = nlohmann::json(title).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string s = nlohmann::json::parse(valid).get<std::string>();
    auto notSpace = [](unsigned char c) { return c > ' '; };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    for (char& c : s) {
        if (static_cast<unsigned char>(c) < ' ') c = ' ';
    }
    if (s.size() > recordingindex::kMaxTitleBytes) {
        std::size_t cut = recordingindex::kMaxTitleBytes;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
        s.resize(cut);
    }
    return s;
}

std::string OwnRecordings::titleFromFileName(const fs::path& path) {
    std::string stem = path.stem().string();
    std::replace(stem.begin(), stem.end(), '_', ' ');
    return cleanTitle(stem);
}

std::string OwnRecordings::nowUtc() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace bk

namespace bk {
std::vector<std::string> coverChoices(const fs::path& packDir) {
    std::vector<std::string> covers;
    std::error_code ec;
    for (fs::directory_iterator it(packDir / "pictures" / "Covers", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".png") covers.push_back("Covers/" + it->path().stem().string());
    }
    std::sort(covers.begin(), covers.end());
    return covers;
}
}  // namespace bk
