/*
 * Keeps the list of stored recordings in memory in step with an index file and one Opus file per
 * recording. load() comes first: it reads the index, then takes back files that no entry names by
 * measuring them again. The editing methods change a copy of the list, save that copy and only
 * then make it recordings_, so a failed save leaves the list as it was. Titles from the form, the
 * tags and file names pass through cleanTitle() before they are stored.
 */
#include "audio/OwnRecordings.h"
#include "engine/calendar.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <set>

#include "audio/RecordingProcessor.h"
#include "audio/RecordingReadBack.h"
#include "audio/RecordingSource.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/private_folder.h"
#include "storage/RecordingIndexFile.h"

namespace bk {

namespace fs = std::filesystem;

fs::path OwnRecordings::folder() const { return files_.pathOf(kFolder); }

fs::path OwnRecordings::fileOf(const std::string& id) const { return folder() / (id + ".opus"); }

// The pointer leads into recordings_, so it holds only until the next change replaces the list; an
// unknown id gives null.
const OwnRecording* OwnRecordings::find(const std::string& id) const {
    auto it = std::find_if(recordings_.begin(), recordings_.end(), [&](const auto& r) { return r.id == id; });
    return it == recordings_.end() ? nullptr : &*it;
}

void OwnRecordings::load() {
    recordings_.clear();
    makePrivateFolders(folder());
    Files::clearStaleTemporaries(folder());
    // A missing index is no error: the list stays empty and adoptOrphans() takes in the recordings
    // it can read back.
    if (files_.exists(kIndex)) {
        std::string error;
        auto bytes = files_.read(kIndex, error);
        auto parsed = bytes ? recordingindex::parse(*bytes, error) : std::nullopt;
        if (!parsed) {
            Log::error("Own recordings: cannot read " + files_.pathOf(kIndex).string() + ": " + error +
                       "; the recordings are taken back from their files");
            // Out of the way before adoptOrphans() saves, which would otherwise write over the
            // damaged index.
            files_.moveAside(kIndex);
        } else {
            recordings_ = std::move(parsed->recordings);
            if (parsed->skipped > 0) {
                Log::warning("Own recordings: " + std::to_string(parsed->skipped) +
                             " entries of the index could not be read; their recordings are taken back from their files");
                // A copy here, since the entries that were read stay in use; the next save leaves
                // the skipped ones out, and they survive only in this copy.
                files_.copyAside(kIndex);
            }
        }
    }
    adoptOrphans();
}

// A recording is the family's voice and cannot be made again: one that no entry names (a
// damaged index, an entry skipped, a run killed between the file and the index) is taken
// back, never deleted.
void OwnRecordings::adoptOrphans() {
    std::set<std::string> named;
    for (const auto& r : recordings_) named.insert(r.id + ".opus");
    std::vector<OwnRecording> adopted;
    std::error_code ec;
    for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".opus" || named.count(p.filename().string())) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string why;
        if (auto r = readBack(p, why)) {
            adopted.push_back(std::move(*r));
        } else {
            Log::warning("Own recordings: " + p.filename().string() + " is named by no entry and cannot be taken back (" +
                         why + "); it is left as it is");
        }
    }
    if (adopted.empty()) return;
    std::sort(adopted.begin(), adopted.end(), [](const auto& a, const auto& b) { return a.date < b.date; });
    auto next = recordings_;
    next.insert(next.end(), adopted.begin(), adopted.end());
    for (const auto& r : adopted)
        Log::warning("Own recordings: took back " + r.id + ".opus, which no entry named, as \"" + r.title + "\"");
    if (!save(next)) Log::error("Own recordings: the recordings taken back are not in the index yet");
    // Taken over even when the save failed, unlike in the edits below: the files are there, and
    // the next load() would find them unnamed and take them back again.
    recordings_ = std::move(next);
}

std::optional<OwnRecording> OwnRecordings::readBack(const fs::path& file, std::string& why) const {
    OwnRecording r;
    r.id = file.stem().string();
    if (!recordingindex::isValidId(r.id)) {
        why = "its name is no recording's";
        return std::nullopt;
    }
    auto measured = measureStoredRecording(file, why);
    if (!measured) return std::nullopt;
    r.seconds = measured->seconds;
    r.appliedLufs = measured->lufs;
    // The stored loudness is measured with the header's gain in it, so taking the gain off gives
    // the loudness before levelling: -20 LUFS with a gain of 6 dB was -26.
    r.measuredLufs = measured->lufs - measured->headerGainDb;
    r.title = cleanTitle(readTitleTag(file).value_or(""));
    // The tag comes first, then the file name, then the id, so a recording without a usable tag
    // still gets a name.
    if (r.title.empty()) r.title = titleFromFileName(file);
    if (r.title.empty()) r.title = r.id;
    struct stat st {};
    r.date = utcDate(::stat(file.c_str(), &st) == 0 ? st.st_mtime : std::time(nullptr));  // when it was stored
    return r;
}

std::string OwnRecordings::newId(const std::set<std::string>& reserved) const {
    int next = 1;
    for (const auto& r : recordings_) {
        // One above the highest number in use: with r2 and r7 the search starts at r8. atoi gives
        // 0 when no digits follow the r, which leaves next at 1 or more.
        if (r.id.size() > 1 && r.id[0] == 'r') next = std::max(next, std::atoi(r.id.c_str() + 1) + 1);
    }
    auto idOf = [](int n) { return std::string(1, 'r').append(std::to_string(n)); };
    // An id may be taken without an entry, by an import under way or by a file left behind, so
    // those numbers are passed over too.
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
                    now()});
    if (!save(next)) {
        std::error_code ec;
        // Without an entry the file must go, or the next load() would take back a recording whose
        // storing was reported as failed.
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
    // When the save fails, both entry and file stay. A run stopped just after it leaves a file
    // without an entry, not an entry without a file.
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
    // Unsigned, so the bytes of letters beyond ASCII, 0x80 and up, do not count as space; control
    // characters do.
    auto notSpace = [](unsigned char c) { return c > ' '; };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    for (char& c : s) {
        // A tab or line break inside the title becomes one space, so the length does not change.
        if (static_cast<unsigned char>(c) < ' ') c = ' ';
    }
    if (s.size() > recordingindex::kMaxTitleBytes) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character. When the first byte cut off is
        // one of them, the cut moves back to the character's lead byte, so a two-byte č is left
        // out whole rather than halved.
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

std::string OwnRecordings::nowUtc() { return utcDate(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())); }

std::string OwnRecordings::utcDate(std::time_t t) { return calendar::UtcText(std::int64_t(t)); }

}  // namespace bk

namespace bk {
// A folder that is missing or cannot be read gives an empty list. SaveImported() falls back to the
// first cover, so the sorting also settles the default.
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
