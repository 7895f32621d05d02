// The small versioned JSON stores: round trips, records that are not taken, and versions
// this app does not read.

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/platform.h"
#include "storage/StoryPositionFile.h"
#include "support/test_engine.h"

using namespace bk;
namespace fs = std::filesystem;

namespace {
std::vector<StoryPosition> readBack(const std::string& bytes) {
    JsonStoreText text = parseJsonStore(bytes, StoryPositionFile::kVersion);
    EXPECT_EQ(text.kind, JsonStoreText::Kind::Loaded) << text.error;
    return readStoryPositions(text.body).positions;
}
}  // namespace

TEST(StoryPositionFormat, RoundTripKeepsEveryPositionExactly) {
    const std::vector<StoryPosition> positions = {
        {0, 0, 3, 41.5f, 180.25f}, {1, 0, 3, 95.123456f, 180.25f}, {0, 4, 12, 31.0f, 600.0f}, {2, 7, 0, 3599.9f, 3600.0f}};
    std::string bytes = serializeStoryPositions(positions);
    EXPECT_NE(bytes.find("\"version\":1"), std::string::npos);
    EXPECT_EQ(readBack(bytes), positions);
    EXPECT_EQ(serializeStoryPositions(readBack(bytes)), bytes);
    EXPECT_TRUE(readBack(serializeStoryPositions({})).empty());
}

TEST(StoryPositionFormat, RecordsOutOfRangeOrRepeatedAreSkippedAndTheRestTaken) {
    const char* bad[] = {
        R"({"child":-1,"storyType":0,"storyId":1,"position":40,"length":100})",
        R"({"child":0,"storyType":9,"storyId":1,"position":40,"length":100})",
        R"({"child":0,"storyType":0,"storyId":1,"position":140,"length":100})",
        R"({"child":0,"storyType":0,"storyId":1,"position":40,"length":0})",
        R"({"child":0,"storyType":0,"storyId":1,"position":"40","length":100})",
        R"({"child":99999999999,"storyType":0,"storyId":1,"position":40,"length":100})",
        R"({"child":0,"storyType":0,"storyId":1.5,"position":40,"length":100})",
        R"([1,2])",
        R"({"child":0,"storyType":0,"storyId":2,"position":40,"length":100})",  // a second one for story 2
    };
    std::string list = R"({"child":0,"storyType":0,"storyId":2,"position":50,"length":100})";
    for (const char* b : bad) list += std::string(",") + b;
    JsonStoreText text = parseJsonStore(R"({"version":1,"positions":[)" + list + "]}", 1);
    ASSERT_EQ(text.kind, JsonStoreText::Kind::Loaded);
    StoryPositionsRead read = readStoryPositions(text.body);
    ASSERT_EQ(read.positions.size(), 1u);
    EXPECT_FLOAT_EQ(read.positions[0].position, 50);
    EXPECT_EQ(read.skipped, int(std::size(bad)));
}

TEST(StoryPositionFormat, AnotherVersionOrNoVersionIsNotReadAndTheFileIsKeptAside) {
    for (const char* bytes : {R"({"version":2,"positions":[]})", R"({"positions":[]})", R"({"version":-1})", "[]"}) {
        EXPECT_EQ(parseJsonStore(bytes, 1).kind, JsonStoreText::Kind::Bad) << bytes;
    }
    EXPECT_EQ(parseJsonStore("", 1).kind, JsonStoreText::Kind::Missing);

    fs::path dir = test::freshTempDir("positions");
    Files files(dir, dir / "cache");
    Log::setEcho(false);
    Files::writeFileAtomic(dir / "storyPositions.json", R"({"version":2,"positions":[{"x":1}]})");
    EXPECT_TRUE(StoryPositionFile(files).load().empty());
    EXPECT_EQ(Files::readFile(dir / "storyPositions.json.bad"), R"({"version":2,"positions":[{"x":1}]})");
    // A file read in part keeps a copy of itself before it is written again.
    Files::writeFileAtomic(dir / "storyPositions.json",
                           R"({"version":1,"positions":[{"child":0,"storyType":0,"storyId":2,"position":50,"length":100},7]})");
    EXPECT_EQ(StoryPositionFile(files).load().size(), 1u);
    EXPECT_TRUE(Files::readFile(dir / "storyPositions.json.bad")->find(",7]") != std::string::npos);
    Log::setEcho(true);
    Log::takeRecent();
    fs::remove_all(dir);
}
