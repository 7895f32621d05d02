/*
 * Writes a fixed sample data folder to disk and takes hash snapshots of folders, so that tests can
 * compare a folder before and after a backup or a restore. writeFamily sends its files through
 * writeFile and uses the same values on each call, so two folders written by it match. Tests rely
 * on its figures, such as ten files fit for a backup and three listening days, so a store added
 * here changes what they must expect.
 */
#pragma once
// A data folder of a family, written with the stores' own writers: three children, hearts,
// places, listening days, drops, a claimed achievement and two own recordings.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/platform.h"
#include "storage/AchievementFile.h"
#include "storage/ListeningHistoryFile.h"
#include "storage/RecordingIndexFile.h"
#include "storage/Sha256.h"
#include "storage/StoryPositionFile.h"
#include "storage/store_texts.h"

namespace bk::test {

namespace fs = std::filesystem;

using FolderBytes = std::map<std::string, std::string>;

// Replaces an existing file. The stream is a temporary that closes at the end of its statement, so
// the bytes are written out before the function returns; binary mode keeps line ends as given.
inline void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file of the folder by its SHA-256 (recordings are binary), the lock and the cache
// left out.
inline FolderBytes folderBytes(const fs::path& dir) {
    FolderBytes out;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        // Forward slashes on every platform, so the keys look like the paths in a manifest, such
        // as recordings/r1.opus.
        std::string rel = fs::relative(e.path(), dir).generic_string();
        if (!e.is_regular_file() || rel == "bajkolin.lock" || rel.starts_with("cache/")) continue;
        // A file that cannot be read keeps its key but gets the hash of a marker, so it differs
        // from the same file read properly.
        out[rel] = Sha256::of(Files::readFile(e.path()).value_or("<unreadable>"));
    }
    return out;
}

inline std::string realOpus() {
    // Callers cut this audio and change a byte in it, so the test pack must be readable.
    return Files::readFile(fs::path(BAJKOLIN_TEST_PACK) / "audio/Music/background.opus").value_or("");
}

// Only id and title vary, so two calls with the same pair give equal records; the join of
// recordings counts on that.
inline OwnRecording recording(const std::string& id, const std::string& title) {
    return OwnRecording{id, title, 12.5, "Covers/bible_00", -18.0, -20.0, "2026-12-24T18:00:00Z", false};
}

inline std::string historyOf(const std::vector<ListeningDay>& days) { return serializeListeningDays(days); }

inline void writeFamily(const fs::path& dir) {
    writeFile(dir / "profilesList.xml", threeChildrenProfiles());
    writeFile(dir / "globalFavoriteList.xml", favouritesOfThreeChildren());
    writeFile(dir / "preferences.json", "{\n\t\"activeProfileIndex\": 1,\n\t\"points\": 12\n}\n");
    writeFile(dir / "storyPositions.json", serializeStoryPositions({{0, 0, 3, 61.5f, 300.f}, {2, 4, 1, 10.f, 200.f}}));
    writeFile(dir / "listeningHistory.json",
              historyOf({{0, 20600, 600, {{0, 3, 1}}}, {1, 20601, 120, {}}, {2, 20602, 900, {{4, 1, 2}}}}));
    AchievementData a;
    a.unlockWith10DropsUnlocked = true;
    a.latestAchivementUnlocked = AchievementEnums::UnlockWith10Drop;
    writeFile(dir / "achievementData.txt", serializeAchievementData(a));
    writeFile(dir / "classicStoriesXml.xml",
              std::string(kXmlStart) +
                  "  <record>\n    <StoryTrackName>Crvenkapica</StoryTrackName>\n    <IsStoryFavorited>True</IsStoryFavorited>\n"
                  "    <TimeListened>4</TimeListened>\n    <isClickedOnOnce>True</isClickedOnOnce>\n  </record>\n</data-set>\n");
    std::string opus = realOpus();
    writeFile(dir / "recordings/r1.opus", opus);
    // Half of the first recording, so the two differ in content and swapped files would be
    // noticed.
    writeFile(dir / "recordings/r2.opus", opus.substr(0, opus.size() / 2));
    writeFile(dir / "recordings/index.json",
              recordingindex::serialize({recording("r1", "Baka čita"), recording("r2", "Laku noć")}));
    writeFile(dir / "bajkolin.lock", "1\n");
    writeFile(dir / "window.json", "{}\n");
    // Starts with a store's name, so matching paths by prefix would wrongly take it into the
    // backup.
    writeFile(dir / "profilesList.xml.4242.tmp", "stale");
    writeFile(dir / "cache/shared_img.png", "png");
}

}  // namespace bk::test
