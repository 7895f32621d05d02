/*
 * Turns the list of a backup's files into JSON text and back, and decides which paths may be in it
 * at all. Reading is strict: parseManifest() checks the size of the text, the format and its
 * version, then each listed file, and the first failure gives up with a reason and no manifest.
 * Each path must pass isBackupPath(), so a manifest that parsed names only known stores and
 * recordings with a valid id, each path once.
 */
#include "storage/BackupManifest.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "engine/inspect.h"
#include "storage/RecordingIndexFile.h"

namespace bk {

namespace {

constexpr std::string_view kFormatName = "bajkolin-backup";
constexpr std::string_view kRecordingsFolder = "recordings/";
constexpr std::string_view kOpus = ".opus";

// The count must match the list: a name taken out without lowering 14 would leave an empty last
// element, and isBackupPath() would then accept the empty path.
constexpr std::array<std::string_view, 14> kStoreNames = {
    "classicStoriesXml.xml", "worldStoriesXml.xml",   "originalStoriesXml.xml", "youngestStoriesXml.xml",
    "personalizedStoriesXml.xml", "bibleStoriesXml.xml", "greekStoriesXml.xml", "profilesList.xml",
    "globalFavoriteList.xml", "achievementData.txt", "preferences.json", "storyPositions.json",
    "listeningHistory.json", "recordings/index.json",
};

// Names that other systems treat as devices, whatever the extension.
bool deviceName(std::string_view stem) {
    std::string s(stem);
    // toupper() is undefined for a negative char, hence the cast; upper case makes "con" and "Con"
    // match too.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    static const std::set<std::string> kDevices = {"CON", "PRN", "AUX", "NUL"};
    if (kDevices.count(s)) return true;
    return s.size() == 4 && (s.starts_with("COM") || s.starts_with("LPT")) && s[3] >= '1' && s[3] <= '9';
}

// Upper-case digits are refused because sums are compared as plain strings later, so each must
// have a single spelling.
bool hexSum(const std::string& s) {
    return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

bool isBackupPath(std::string_view path) {
    if (std::find(kStoreNames.begin(), kStoreNames.end(), path) != kStoreNames.end()) return true;
    if (!path.starts_with(kRecordingsFolder) || !path.ends_with(kOpus)) return false;
    // The prefix ends in '/' and the suffix has none, so the two cannot overlap and the length
    // cannot go below zero: "recordings/r1.opus" has 18 characters, and less 11 and 5 that leaves
    // the two of "r1".
    std::string_view id = path.substr(kRecordingsFolder.size(), path.size() - kRecordingsFolder.size() - kOpus.size());
    return recordingindex::isValidId(id) && !deviceName(id);
}

std::uint64_t BackupManifest::totalBytes() const {
    std::uint64_t sum = 0;
    for (const auto& f : files) sum += f.size;
    return sum;
}

// The pointer is into `files`, so it holds only while the manifest lives and its list is
// unchanged.
const BackupEntry* BackupManifest::find(std::string_view path) const {
    for (const auto& f : files)
        if (f.path == path) return &f;
    return nullptr;
}

std::string serializeManifest(const BackupManifest& m) {
    Json files = Json::array();
    for (const auto& f : m.files) files.push_back({{"path", f.path}, {"size", f.size}, {"sha256", f.sha256}});
    Json doc = {{"format", kFormatName}, {"formatVersion", m.formatVersion}, {"appVersion", m.appVersion},
                {"date", m.date},        {"files", files}};
    return doc.dump(2) + "\n";
}

std::optional<BackupManifest> parseManifest(std::string_view text, std::string& error) {
    const std::string notOurs = "Ova datoteka nije sigurnosna kopija Bajkolina.";
    if (text.size() > BackupManifest::kMostManifestBytes) {
        error = notOurs + " (popis datoteka je prevelik)";
        return std::nullopt;
    }
    // With exceptions off, broken JSON comes back as a discarded value, which is not an object and
    // so fails the next check.
    Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_object() || doc.value("format", Json()) != Json(kFormatName)) {
        error = notOurs;
        return std::nullopt;
    }
    BackupManifest m;
    auto version = doc.find("formatVersion");
    if (version == doc.end() || !version->is_number_integer()) {
        error = notOurs;
        return std::nullopt;
    }
    m.formatVersion = version->get<int>();
    if (m.formatVersion > BackupManifest::kFormatVersion || m.formatVersion < 1) {
        error = "Ovu je kopiju napravila novija inačica Bajkolina; najprije ažurirajte aplikaciju.";
        return std::nullopt;
    }
    auto files = doc.find("files");
    if (files == doc.end() || !files->is_array()) {
        error = notOurs;
        return std::nullopt;
    }
    if (files->size() > BackupManifest::kMostFiles) {
        error = notOurs + " (previše datoteka)";
        return std::nullopt;
    }
    if (doc.contains("appVersion") && doc["appVersion"].is_string()) m.appVersion = doc["appVersion"];
    if (doc.contains("date") && doc["date"].is_string()) m.date = doc["date"];
    std::set<std::string> seen;
    for (const Json& f : *files) {
        // `f` is const, and [] on a const object must not be asked for a missing key, so each
        // contains() comes first. A size of -1 or 12.5 is not unsigned and is refused.
        if (!f.is_object() || !f.contains("path") || !f["path"].is_string() || !f.contains("size") ||
            !f["size"].is_number_unsigned() || !f.contains("sha256") || !f["sha256"].is_string()) {
            error = notOurs + " (oštećen popis datoteka)";
            return std::nullopt;
        }
        BackupEntry e{f["path"].get<std::string>(), f["size"].get<std::uint64_t>(), f["sha256"].get<std::string>()};
        if (!isBackupPath(e.path)) {
            error = notOurs + " (sadrži datoteku \"" + e.path + "\" koja ne pripada podacima obitelji)";
            return std::nullopt;
        }
        if (!hexSum(e.sha256) || !seen.insert(e.path).second) {
            error = notOurs + " (oštećen popis datoteka)";
            return std::nullopt;
        }
        m.files.push_back(std::move(e));
    }
    return m;
}

}  // namespace bk
