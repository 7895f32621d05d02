#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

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
    EXPECT_FALSE(fs::exists(Files::temporaryPathFor(dir / "data" / "profilesList.xml")));
    fs::remove_all(dir);
}

TEST(Files, FailedWriteLeavesTheOldFileWhole) {
    // Something in the way of the temporary file makes the write fail before the rename.
    auto dir = test::freshTempDir("files");
    Files files(dir / "data", dir / "cache");
    ASSERT_TRUE(files.write("state.xml", "old content"));
    fs::create_directories(Files::temporaryPathFor(dir / "data" / "state.xml") / "x");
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
    EXPECT_FALSE(fs::exists(Files::temporaryPathFor(dir / "data" / "blocked")));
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

namespace {
// A stand-in xdg-open first on PATH: it writes its arguments one per line, then stays until
// told to go (or gives up after about ten seconds and says so).
struct FakeOpener {
    fs::path dir = test::freshTempDir("opener");
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    FakeOpener() {
        std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + (dir / "args").string() +
                             ".tmp\"\nmv \"" + (dir / "args").string() + ".tmp\" \"" + (dir / "args").string() +
                             "\"\ni=0\nwhile [ ! -f \"" + (dir / "go").string() + "\" ]; do\n  i=$((i+1))\n" +
                             "  [ $i -gt 200 ] && { touch \"" + (dir / "gave-up").string() + "\"; exit 1; }\n" +
                             "  sleep 0.05\ndone\n";
        Files::writeFileAtomic(dir / "xdg-open", script);
        fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeOpener() {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    std::string waitForArgs() {
        for (int i = 0; i < 400 && !fs::exists(dir / "args"); ++i) usleep(25000);
        return Files::readFile(dir / "args").value_or("");
    }
};
}  // namespace

TEST(Services, DesktopOpenerGetsTheLinkAsOneArgumentAndDoesNotHoldTheFrameLoop) {
    FakeOpener fake;
    Services s;
    s.actOnDesktop = true;
    // Shell syntax that the link check lets through: only a shell would act on it.
    const std::string link = "mailto:a@example.com?subject=Moja%20pri%C4%8Da&body=x;touch$IFS\"$HOME/pwned\"`id`";
    s.openLink(link);
    // openLink came back while the opener still runs: a blocking wait would never get here.
    Files::writeFileAtomic(fake.dir / "go", "");
    EXPECT_EQ(fake.waitForArgs(), link + "\n");
    EXPECT_FALSE(fs::exists(fake.dir / "gave-up"));

    s.openLink("--help");  // would be read as an option: no link at all, refused
    EXPECT_EQ(s.links().size(), 1u);
}
