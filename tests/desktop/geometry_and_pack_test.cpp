/*
 * Checks how the program finds its content pack and remembers its window's place. The pack tests
 * compare a computed list of candidate folders, then the folder really found. The geometry test
 * takes one value through text and back, then through the file layer, with unusable texts in
 * between that must give no value.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/PackLocation.h"
#include "engine/backends/window_geometry.h"
#include "engine/platform.h"
#include "support/test_engine.h"

using namespace bk;
namespace fs = std::filesystem;

TEST(PackLocation, BesideTheBinaryFirstThenTheDataFolders) {
    // The relative entry and the empty one between the colons are skipped, so four list entries
    // add only two folders after the two derived from the binary's own path.
    auto c = packCandidates("/opt/x/bin/bajkolin", "/usr/share:relative/dir::/srv/data/");
    std::vector<fs::path> want = {"/opt/x/share/bajkolin", "/opt/x/pack", "/usr/share/bajkolin",
                                  "/srv/data/bajkolin"};
    EXPECT_EQ(c, want);
    auto defaults = packCandidates("/b/bajkolin", nullptr);
    EXPECT_EQ(defaults.at(2), fs::path("/usr/local/share/bajkolin"));
    EXPECT_EQ(defaults.at(3), fs::path("/usr/share/bajkolin"));
}

TEST(PackLocation, TheBuildFoldersPackIsFoundFromTheTestBinary) {
    // Test programs live beside the app in the build folder: BUILD/tests/x, BUILD/pack.
    EXPECT_EQ(fs::canonical(findContentPack()), fs::canonical(BAJKOLIN_PACK));
}

TEST(WindowGeometry, RoundTripAndOddFilesGiveTheDefaultPlace) {
    WindowGeometry g{-40, 120, 540, 960, true};
    auto back = parseWindowGeometry(windowGeometryText(g));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->height, 960);
    EXPECT_TRUE(back->fullscreen);

    // Some of these are well-formed JSON: a width of 10, a width of 540.5 and an x given as a
    // string are refused by value or type.
    const char* odd[] = {
        "", "{", "[]", "null", "{\"x\":1}", "{\"x\":0,\"y\":0,\"width\":10,\"height\":960}",
        "{\"x\":0,\"y\":0,\"width\":540,\"height\":1e400}", "{\"x\":0,\"y\":0,\"width\":540.5,\"height\":960}",
        "{\"x\":99999999999,\"y\":0,\"width\":540,\"height\":960}", "{\"x\":\"0\",\"y\":0,\"width\":540,\"height\":960}",
    };
    for (const char* text : odd) EXPECT_FALSE(parseWindowGeometry(text)) << text;
    EXPECT_FALSE(parseWindowGeometry(std::string(5000, '[')));

    test::TestEngine t;
    // Nothing has been saved yet, so loading must give no value rather than fail.
    EXPECT_FALSE(loadWindowGeometry(t.platform.files));
    ASSERT_TRUE(saveWindowGeometry(t.platform.files, g));
    EXPECT_TRUE(loadWindowGeometry(t.platform.files));
}
