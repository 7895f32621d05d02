// A backup written, the folder wiped, the backup brought back: every store and recording byte
// for byte; and the joins of two families' data.

#include <gtest/gtest.h>

#include "backup/family_folder.h"
#include "storage/BackupRestore.h"
#include "storage/StateXml.h"
#include "support/test_engine.h"

namespace fs = std::filesystem;
using namespace bk;
using namespace bk::test;

namespace {

// GoogleTest builds a new fixture for each test. The member order matters, since here, there and
// file are built from root. The backup file lies beside the two data folders, so wiping one of
// them leaves it in place.
struct Folders : ::testing::Test {
    // The process id keeps simultaneous runs apart, and the test name keeps the tests of one run
    // apart.
    fs::path root = fs::temp_directory_path() / ("backup_test_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path here = root / "here", there = root / "there", file = root / "family.bajkolin";
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(here);
        fs::create_directories(there);
    }
    void TearDown() override { fs::remove_all(root); }

    // ASSERT_TRUE returns from this helper only: a failed backup is recorded, but the calling test
    // goes on with its next line.
    void backUp(const fs::path& dir) {
        BackupProgress progress;
        std::string error;
        ASSERT_TRUE(writeBackup(dir, collectBackupSource(dir), file, "1.0.0", "2027-01-05T10:00:00Z", progress, error))
            << error;
    }
    // The steps run left to right and stop at the first that fails, so restoreBackup is reached
    // only with an archive that was opened and verified. A null archive ends as false too.
    bool restore(const fs::path& dir, RestoreMode mode, std::string& error) {
        BackupProgress progress;
        auto archive = BackupArchive::open(file, error);
        return archive && archive->verify(progress, error) && restoreBackup(dir, *archive, mode, progress, error);
    }
};

// Works on its own copy of the map. erase() returns the entry after the removed one, so neither
// branch steps from an iterator that is no longer valid.
FolderBytes keptByBackup(FolderBytes f) {
    for (auto it = f.begin(); it != f.end();)
        it = isBackupPath(it->first) ? std::next(it) : f.erase(it);
    return f;
}

TEST_F(Folders, ABackupBroughtBackGivesEveryStoreAndRecordingByteForByte) {
    writeFamily(here);
    FolderBytes before = keptByBackup(folderBytes(here));
    // Seven stores, the recordings' index and two recordings. The count keeps the comparison below
    // honest: a store that isBackupPath wrongly dropped would be missing from both the backup and
    // the expected map.
    ASSERT_EQ(before.size(), 10u);
    backUp(here);
    fs::remove_all(here);
    fs::create_directories(here);
    std::string error;
    ASSERT_TRUE(restore(here, RestoreMode::Replace, error)) << error;
    EXPECT_EQ(folderBytes(here), before);
}

TEST_F(Folders, TheBackupHoldsNeitherLockNorTemporariesNorCacheNorWindowPlace) {
    writeFamily(here);
    backUp(here);
    std::string error;
    auto archive = BackupArchive::open(file, error);
    ASSERT_TRUE(archive) << error;
    for (const auto& f : archive->manifest().files) EXPECT_TRUE(isBackupPath(f.path)) << f.path;
    // The loop above asks isBackupPath itself and would pass if that function let these two in, so
    // they are looked up by name as well.
    EXPECT_FALSE(archive->manifest().find("bajkolin.lock"));
    EXPECT_FALSE(archive->manifest().find("window.json"));
    EXPECT_EQ(archive->manifest().files.size(), 10u);
}

TEST_F(Folders, ReplacingRemovesWhatTheBackupDoesNotHold) {
    writeFamily(here);
    backUp(here);
    writeFamily(there);
    // Both folders start alike; now one gets a recording too many, a store too few and a file that
    // is no store. The first must go and the second must come back.
    writeFile(there / "recordings/r9.opus", "extra");
    fs::remove(there / "storyPositions.json");
    writeFile(there / "storyPositions.json.bad", "kept aside earlier");
    std::string error;
    ASSERT_TRUE(restore(there, RestoreMode::Replace, error)) << error;
    // The filter is needed here, because the .bad file exists in one folder only.
    EXPECT_EQ(keptByBackup(folderBytes(there)), keptByBackup(folderBytes(here)));
    EXPECT_TRUE(fs::exists(there / "storyPositions.json.bad"));  // not a store: left alone
}

TEST_F(Folders, ASummarySaysWhatTheBackupHolds) {
    writeFamily(here);
    backUp(here);
    std::string error;
    BackupProgress progress;
    auto archive = BackupArchive::open(file, error);
    ASSERT_TRUE(archive && archive->verify(progress, error)) << error;
    BackupSummary s = summarizeBackup(*archive);
    ASSERT_EQ(s.children.size(), 3u);
    EXPECT_EQ(s.children[1].nameIndex, 68);
    EXPECT_EQ(s.favorites, 4);
    EXPECT_EQ(s.recordings, 2);
    // writeFamily writes one listening day for each of the three children, on days 20600, 20601
    // and 20602.
    EXPECT_EQ(s.historyDays, 3);
    EXPECT_EQ(progress.doneBytes.load(), progress.totalBytes.load());
}

// --- joining -------------------------------------------------------------------------------

struct MergeCase {
    const char* what;
    // Fills two separate folders: the first plays the device, the second is packed into the backup
    // file. The join happens in place, so check is later given the first one.
    std::function<void(const fs::path& here, const fs::path& backup)> write;
    std::function<void(const fs::path& merged)> check;
};

std::vector<Profile> profilesIn(const fs::path& dir) {
    std::string error;
    // A missing or unparsable store gives an empty list, so a case fails on its size check and not
    // on an absent value.
    return statexml::readProfiles(Files::readFile(dir / "profilesList.xml").value_or(""), error).value_or(
        std::vector<Profile>{});
}

std::vector<FavoriteList> favoritesIn(const fs::path& dir) {
    std::string error;
    return statexml::readFavorites(Files::readFile(dir / "globalFavoriteList.xml").value_or(""), error)
        .value_or(std::vector<FavoriteList>{});
}

std::vector<ListeningDay> daysIn(const fs::path& dir) {
    auto t = parseJsonStore(Files::readFile(dir / "listeningHistory.json").value_or(""), ListeningHistoryFile::kVersion);
    return readListeningDays(t.body).days;
}

std::vector<StoryPosition> positionsIn(const fs::path& dir) {
    auto t = parseJsonStore(Files::readFile(dir / "storyPositions.json").value_or(""), StoryPositionFile::kVersion);
    return readStoryPositions(t.body).positions;
}

// The position of a pair in the list is the child's number, by which the favourites, places and
// days of the cases refer to it.
std::string profiles(std::initializer_list<std::pair<int, int>> genderAndName) {
    std::string x = kXmlStart;
    for (auto [g, n] : genderAndName) x += profileRecord(g, n, 0);
    return x + "</data-set>\n";
}

const MergeCase kMergeCases[] = {
    {"the same child (name and gender) is one child; another is added",
     [](const fs::path& h, const fs::path& b) {
         writeFile(h / "profilesList.xml", profiles({{1, 339}, {0, 68}}));
         // Here the pairs are children 0 and 1. From the backup, {0, 68} is child 1 again, {1,
         // 400} is new and becomes 2, and {0, 339} shares only its name with child 0 and becomes
         // 3.
         writeFile(b / "profilesList.xml", profiles({{0, 68}, {1, 400}, {0, 339}}));
     },
     [](const fs::path& m) {
         auto p = profilesIn(m);
         ASSERT_EQ(p.size(), 4u);  // Ana, Marko, then Mia and a boy named like Ana
         EXPECT_EQ(p[2].nameIndex, 400);
         EXPECT_EQ(p[3].genderType, 0);
     }},
    {"overlapping favourites join once, a personalised one follows its child",
     [](const fs::path& h, const fs::path& b) {
         writeFile(h / "profilesList.xml", profiles({{1, 339}, {0, 68}}));
         writeFile(b / "profilesList.xml", profiles({{0, 68}}));
         writeFile(h / "globalFavoriteList.xml", kXmlStart + favoriteRecord(0, 0, 0) + favoriteRecord(2, 4, 1) + "</data-set>\n");
         // the backup's child 0 is Marko, child 1 here
         writeFile(b / "globalFavoriteList.xml", kXmlStart + favoriteRecord(0, 0, 0) + favoriteRecord(2, 4, 0) +
                                                    favoriteRecord(3, 4, 0) + "</data-set>\n");
     },
     [](const fs::path& m) {
         auto f = favoritesIn(m);
         // (2, 4, 0) is renumbered to (2, 4, 1), which is already here, and (0, 0, 0) joins its
         // twin. Only (3, 4, 0) is added, as (3, 4, 1).
         ASSERT_EQ(f.size(), 3u);
         EXPECT_EQ(f[2].storyId, 3);
         EXPECT_EQ(f[2].profileId, 1);
     }},
    {"places: a story with a place here keeps it, others come from the backup for the right child",
     [](const fs::path& h, const fs::path& b) {
         writeFile(h / "profilesList.xml", profiles({{1, 339}, {0, 68}}));
         writeFile(b / "profilesList.xml", profiles({{0, 68}}));
         writeFile(h / "storyPositions.json", serializeStoryPositions({{1, 0, 3, 50.f, 300.f}}));
         // For story 3 the place here, 50, stays although the backup's 90 is further on. Story 4
         // has no place here, so its 20 comes in, moved from child 0 to child 1.
         writeFile(b / "storyPositions.json", serializeStoryPositions({{0, 0, 3, 90.f, 300.f}, {0, 0, 4, 20.f, 100.f}}));
     },
     [](const fs::path& m) {
         auto p = positionsIn(m);
         ASSERT_EQ(p.size(), 2u);
         EXPECT_FLOAT_EQ(p[0].position, 50.f);
         EXPECT_EQ(p[1].child, 1);
         EXPECT_EQ(p[1].storyId, 4);
     }},
    {"history days join; the same child's same day keeps the larger figures",
     [](const fs::path& h, const fs::path& b) {
         writeFile(h / "profilesList.xml", profiles({{1, 339}}));
         writeFile(b / "profilesList.xml", profiles({{1, 339}}));
         writeFile(h / "listeningHistory.json", historyOf({{0, 20600, 600, {{0, 3, 1}}}}));
         writeFile(b / "listeningHistory.json", historyOf({{0, 20600, 300, {{0, 3, 2}, {0, 5, 1}}}, {0, 20590, 60, {}}}));
     },
     [](const fs::path& m) {
         auto d = daysIn(m);
         ASSERT_EQ(d.size(), 2u);
         EXPECT_EQ(d[0].day, 20590);
         // The larger of 600 and 300, not their sum of 900. Story 3 likewise ends with 2 listens,
         // not 3, and story 5 is added. The older day 20590 comes first although only the backup
         // had it.
         EXPECT_EQ(d[1].seconds, 600);
         ASSERT_EQ(d[1].listens.size(), 2u);
         EXPECT_EQ(d[1].listens[0].count, 2);
     }},
    {"achievements and drops keep the larger; this device's settings stay",
     [](const fs::path& h, const fs::path& b) {
         AchievementData a, c;
         a.unlockWith1DropUnlocked = true;
         c.unlockWith10DropsUnlocked = true;
         c.latestAchivementUnlocked = AchievementEnums::UnlockWith10Drop;
         writeFile(h / "achievementData.txt", serializeAchievementData(a));
         writeFile(b / "achievementData.txt", serializeAchievementData(c));
         writeFile(h / "preferences.json", "{\n\t\"isAutoplayOn\": 0,\n\t\"points\": 12\n}\n");
         writeFile(b / "preferences.json", "{\n\t\"isAutoplayOn\": 1,\n\t\"isRated\": 1,\n\t\"points\": 30\n}\n");
     },
     [](const fs::path& m) {
         auto a = parseAchievementText(Files::readFile(m / "achievementData.txt").value_or(""));
         EXPECT_TRUE(a.data.unlockWith1DropUnlocked);
         EXPECT_TRUE(a.data.unlockWith10DropsUnlocked);
         EXPECT_EQ(a.data.latestAchivementUnlocked, AchievementEnums::UnlockWith10Drop);
         // The whole text is compared, so key order and tabs count too. Autoplay stays 0, the
         // missing isRated is taken from the backup, and points become the larger of 12 and 30.
         EXPECT_EQ(Files::readFile(m / "preferences.json").value_or(""),
                   "{\n\t\"isAutoplayOn\": 0,\n\t\"isRated\": 1,\n\t\"points\": 30\n}\n");
     }},
    {"recordings: the same one kept once, another with a taken id comes under a new id",
     [](const fs::path& h, const fs::path& b) {
         std::string opus = realOpus();
         writeFile(h / "recordings/r1.opus", opus);
         writeFile(h / "recordings/index.json", recordingindex::serialize({recording("r1", "Baka")}));
         writeFile(b / "recordings/r1.opus", opus);
         writeFile(b / "recordings/r2.opus", opus.substr(0, 2000));
         writeFile(b / "recordings/index.json",
                   recordingindex::serialize({recording("r1", "Baka"), recording("r2", "Djed")}));
         // The id r2 is taken by the file on disk alone. Checking only the index for free ids
         // would overwrite this audio.
         writeFile(h / "recordings/r2.opus", "another family's r2, not in the index yet");
     },
     [](const fs::path& m) {
         std::string error;
         auto index = recordingindex::parse(Files::readFile(m / "recordings/index.json").value_or(""), error);
         ASSERT_TRUE(index);
         ASSERT_EQ(index->recordings.size(), 2u);
         const std::string id = index->recordings[1].id;
         EXPECT_NE(id, "r2");
         EXPECT_EQ(index->recordings[1].title, "Djed");
         // Compared as a bool so that a mismatch does not print binary audio into the test output.
         EXPECT_EQ(Files::readFile(m / "recordings" / (id + ".opus")).value_or("") == realOpus().substr(0, 2000), true);
         EXPECT_EQ(Files::readFile(m / "recordings/r2.opus").value_or(""), "another family's r2, not in the index yet");
     }},
};

TEST_F(Folders, JoiningKeepsOneOfEachAndTheLargerCounts) {
    for (const MergeCase& c : kMergeCases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(here);
        fs::remove_all(there);
        fs::create_directories(here);
        fs::create_directories(there);
        c.write(here, there);
        // The backup file is not deleted between cases, so writeBackup has to replace the one from
        // the case before.
        backUp(there);
        std::string error;
        ASSERT_TRUE(restore(here, RestoreMode::Merge, error)) << error;
        // An ASSERT inside check ends only that check; the second join below still runs.
        c.check(here);
        // The same backup joined again changes nothing.
        FolderBytes once = folderBytes(here);
        // Adding figures up would show here: the 600 seconds of the history case would grow with
        // each join. So would importing the backup's r2 again under yet another id.
        ASSERT_TRUE(restore(here, RestoreMode::Merge, error)) << error;
        EXPECT_EQ(folderBytes(here), once);
    }
}

}  // namespace
