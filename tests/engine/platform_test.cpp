#include <gtest/gtest.h>


#include "engine/platform.h"
#include "support/test_engine.h"

using namespace bk;
namespace fs = std::filesystem;

TEST(Files, WriteReplacesWholeAndReadsBack) {
    auto dir = test::freshTempDir("files");
    Files files(dir / "data", dir / "cache");
    ASSERT_TRUE(files.write("/profilesList.xml", "first"));
    ASSERT_TRUE(files.write("/profilesList.xml", "second, longer"));
    EXPECT_EQ(files.read("profilesList.xml"), "second, longer");
    EXPECT_FALSE(fs::exists(dir / "data" / "profilesList.xml.tmp"));
    fs::remove_all(dir);
}

TEST(Files, FailedWriteLeavesTheOldFileWhole) {
    // Something in the way of the temporary file makes the write fail before the rename.
    auto dir = test::freshTempDir("files");
    Files files(dir / "data", dir / "cache");
    ASSERT_TRUE(files.write("state.xml", "old content"));
    fs::create_directories(dir / "data" / "state.xml.tmp" / "x");
    EXPECT_FALSE(files.write("state.xml", "new"));
    EXPECT_EQ(files.read("state.xml"), "old content");
    fs::remove_all(dir);
}

TEST(Files, FailedRenameLeavesWhatWasThere) {
    // A folder in the way of the target makes the final rename fail after the data is written.
    auto dir = test::freshTempDir("files");
    Files files(dir / "data", dir / "cache");
    fs::create_directories(dir / "data" / "blocked" / "inner");
    EXPECT_FALSE(files.write("blocked", "new"));
    EXPECT_TRUE(fs::is_directory(dir / "data" / "blocked" / "inner"));
    EXPECT_FALSE(fs::exists(dir / "data" / "blocked.tmp"));
    fs::remove_all(dir);
}

TEST(Files, MoveAsideKeepsTheBadFile) {
    auto dir = test::freshTempDir("files");
    Files files(dir / "data", dir / "cache");
    files.write("a.xml", "garbage");
    files.write("a.xml.bad", "older garbage");
    EXPECT_TRUE(files.moveAside("/a.xml"));
    EXPECT_FALSE(files.exists("a.xml"));
    EXPECT_EQ(files.read("a.xml.bad"), "garbage");
    fs::remove_all(dir);
}

TEST(Preferences, EveryWriteIsOnDiskAndPresenceIsExact) {
    auto dir = test::freshTempDir("prefs");
    {
        PreferenceStore prefs(dir / "prefs.json");
        EXPECT_FALSE(prefs.hasKey("points"));
        EXPECT_EQ(prefs.getInt("points", 7), 7);
        prefs.setInt("points", 12);
        prefs.setInt("isRated", 0);
        // No shutdown, no explicit flush: a second reader sees both at once.
        PreferenceStore other(dir / "prefs.json");
        EXPECT_TRUE(other.hasKey("isRated"));
        EXPECT_EQ(other.getInt("points"), 12);
        EXPECT_EQ(other.getInt("isRated", 5), 0);
        prefs.deleteKey("points");
    }
    PreferenceStore again(dir / "prefs.json");
    EXPECT_FALSE(again.hasKey("points"));
    EXPECT_TRUE(again.hasKey("isRated"));
    fs::remove_all(dir);
}

TEST(Preferences, UnreadableStoreIsKeptAsideAndStartsEmpty) {
    auto dir = test::freshTempDir("prefs");
    Files::writeFileAtomic(dir / "prefs.json", "{not json");
    PreferenceStore prefs(dir / "prefs.json");
    EXPECT_TRUE(prefs.all().empty());
    EXPECT_TRUE(fs::exists(dir / "prefs.json.bad"));
    fs::remove_all(dir);
}

TEST(Services, LinksAreRecordedInOrder) {
    Services s;
    s.openLink("mailto:a@example.com?subject=x");
    s.openLink("https://example.org/gift");
    EXPECT_EQ(s.links(), (std::vector<std::string>{"mailto:a@example.com?subject=x", "https://example.org/gift"}));
}
