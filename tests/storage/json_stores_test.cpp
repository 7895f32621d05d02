// The small versioned JSON stores: round trips, records that are not taken, and versions
// this app does not read.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/calendar.h"
#include "storage/AchievementFile.h"
#include "storage/ListeningHistoryFile.h"
#include "storage/StoryPositionFile.h"
#include "support/test_engine.h"

using namespace bk;
namespace fs = std::filesystem;

namespace {
// A failed parse is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The count of skipped records is dropped here, so a caller notices a lost record only by
// comparing the positions.
std::vector<StoryPosition> readBack(const std::string& bytes) {
    JsonStoreText text = parseJsonStore(bytes, StoryPositionFile::kVersion);
    EXPECT_EQ(text.kind, JsonStoreText::Kind::Loaded) << text.error;
    return readStoryPositions(text.body).positions;
}
}  // namespace

TEST(StoryPositionFormat, RoundTripKeepsEveryPositionExactly) {
    // Children 0 and 1 both have story 3 of type 0 and both records must survive, so the child is
    // part of what tells two records apart. Values such as 95.123456f and 3599.9f are there to
    // show up a text that carries too few digits to give the same float back.
    const std::vector<StoryPosition> positions = {
        {0, 0, 3, 41.5f, 180.25f}, {1, 0, 3, 95.123456f, 180.25f}, {0, 4, 12, 31.0f, 600.0f}, {2, 7, 0, 3599.9f, 3600.0f}};
    std::string bytes = serializeStoryPositions(positions);
    EXPECT_NE(bytes.find("\"version\":1"), std::string::npos);
    EXPECT_EQ(readBack(bytes), positions);
    // Writing what was read must give the same bytes, so a load followed by a save with no change
    // between them leaves the text as it was.
    EXPECT_EQ(serializeStoryPositions(readBack(bytes)), bytes);
    EXPECT_TRUE(readBack(serializeStoryPositions({})).empty());
}

TEST(StoryPositionFormat, RecordsOutOfRangeOrRepeatedAreSkippedAndTheRestTaken) {
    // Each entry breaks one rule: a negative child, type 9, a position of 140 past a length of
    // 100, a length of 0, a number given as text, a child too large for 32 bits, a fraction as an
    // id, a value that is no object. These stay away from story 2, so none of them can be refused
    // merely as a repeat of the good record.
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
    // The good record stands first in the list with 50 and its repeat last with 40, so 50 shows
    // that the first of two is the one kept.
    EXPECT_FLOAT_EQ(read.positions[0].position, 50);
    // A refused entry counts once, whatever is wrong with it, which makes 9 here.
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
    // The copy is compared byte for byte: load() gave no positions for this version, so the copy
    // is what preserves them.
    EXPECT_EQ(Files::readFile(dir / "storyPositions.json.bad"), R"({"version":2,"positions":[{"x":1}]})");
    // A file read in part keeps a copy of itself before it is written again.
    Files::writeFileAtomic(dir / "storyPositions.json",
                           R"({"version":1,"positions":[{"child":0,"storyType":0,"storyId":2,"position":50,"length":100},7]})");
    EXPECT_EQ(StoryPositionFile(files).load().size(), 1u);
    // Only the second text contains ",7]", so this also shows that a newer copy takes the place of
    // the earlier .bad file.
    EXPECT_TRUE(Files::readFile(dir / "storyPositions.json.bad")->find(",7]") != std::string::npos);
    Log::setEcho(true);
    Log::takeRecent();
    fs::remove_all(dir);
}

TEST(ListeningHistoryFormat, RoundTripKeepsDaysSecondsAndListens) {
    int day = *calendar::DayFromText("2027-01-02");
    // The first day is 20820 - 399 = 20421, written as 2025-11-29, and has no listens. The last
    // has 86400 seconds, a whole day and the most that is taken: the next test has 86401 refused.
    const std::vector<ListeningDay> days = {
        {0, day - 399, 5, {}}, {0, day, 1260, {{0, 3, 2}, {4, 12, 1}}}, {1, day, 86400, {{7, 0, 100000}}}};
    std::string bytes = serializeListeningDays(days);
    EXPECT_NE(bytes.find("\"day\":\"2027-01-02\""), std::string::npos);
    JsonStoreText text = parseJsonStore(bytes, ListeningHistoryFile::kVersion);
    ASSERT_EQ(text.kind, JsonStoreText::Kind::Loaded);
    ListeningDaysRead read = readListeningDays(text.body);
    EXPECT_EQ(read.days, days);
    EXPECT_EQ(read.skipped, 0);
    EXPECT_EQ(serializeListeningDays(read.days), bytes);
}

TEST(ListeningHistoryFormat, DaysAndListensThatAreNotSoAreSkipped) {
    // A day is kept even when some of its listens are not. Of the four here the first stays, while
    // the repeat of story 1, the type 8 and the count of 0 are dropped one by one.
    std::string good = R"({"child":0,"day":"2027-01-02","seconds":60,"listens":[{"storyType":0,"storyId":1,"count":2},)"
                       R"({"storyType":0,"storyId":1,"count":1},{"storyType":8,"storyId":1,"count":1},{"storyType":0,"storyId":2,"count":0}]})";
    const char* bad[] = {
        R"({"child":0,"day":"2027-02-30","seconds":60})", R"({"child":0,"day":"2027-1-2","seconds":60})",
        R"({"child":0,"day":"1969-12-31","seconds":60})", R"({"child":0,"day":20000,"seconds":60})",
        R"({"child":0,"day":"2027-01-03","seconds":86401})", R"({"child":0,"day":"2027-01-03","seconds":-1})",
        R"({"child":0,"day":"2027-01-02","seconds":5})",  // a second record of that day
        R"("2027-01-04")",
    };
    std::string list = good;
    for (const char* b : bad) list += std::string(",") + b;
    JsonStoreText text = parseJsonStore(R"({"version":1,"days":[)" + list + "]}", 1);
    ASSERT_EQ(text.kind, JsonStoreText::Kind::Loaded);
    ListeningDaysRead read = readListeningDays(text.body);
    ASSERT_EQ(read.days.size(), 1u);
    // 60 is the first record's value: the repeat with 5 seconds neither replaces it nor is added
    // to make 65.
    EXPECT_EQ(read.days[0].seconds, 60);
    ASSERT_EQ(read.days[0].listens.size(), 1u);
    EXPECT_EQ(read.days[0].listens[0].count, 2);
    // The 8 refused days and the 3 refused listens inside the good day go into one count, 11 in
    // all.
    EXPECT_EQ(read.skipped, int(std::size(bad)) + 3);
}

TEST(Calendar, DaysAndMomentsReadOnlyWhatTheySay) {
    EXPECT_EQ(calendar::DayText(0), "1970-01-01");
    EXPECT_EQ(calendar::DayFromText("2027-01-02"), 20820);
    // Weekdays count from Monday as 0. Day 0 was a Thursday, 3, so day 20820 gives (20820 + 3) mod
    // 7 = 5.
    EXPECT_EQ(calendar::WeekdayOf(20820), 5) << "a Saturday";
    EXPECT_EQ(calendar::DayFromText("2024-02-29"), 19782);
    for (const char* bad : {"2023-02-29", "2027-13-01", "2027-00-10", "02-01-2027", "2027-01-02x", "", "2027-01-0\xff"})
        EXPECT_FALSE(calendar::DayFromText(bad)) << bad;
    auto evening = calendar::LocalMomentFromText("2027-01-02T23:59:30");
    ASSERT_TRUE(evening);
    EXPECT_EQ(calendar::LocalDayOf(*evening), 20820);
    // Half a minute after 23:59:30 is midnight, which already belongs to the next day.
    EXPECT_EQ(calendar::LocalDayOf(*evening + 30), 20821);
    for (const char* bad : {"2027-01-02", "2027-01-02T24:00", "2027-01-02T12:60", "2027-01-02 12:00", "2027-01-02T12:00:61"})
        EXPECT_FALSE(calendar::LocalMomentFromText(bad)) << bad;
}

// A start reads an empty achievement file as a first run does and leaves it alone: no
// replace (a new inode) and no flush at every start.
TEST(AchievementFileStart, AnEmptyFileIsNotWrittenAgain) {
    fs::path dir = test::freshTempDir("achievements-empty");
    Files files(dir, dir / "cache");
    // A replace by rename puts another file, with its own inode, under the name, so an equal
    // number before and after load() means that no such replace took place.
    auto inodeOf = [&] {
        struct stat st {};
        ::stat((dir / "achievementData.txt").c_str(), &st);
        return st.st_ino;
    };
    std::ofstream(dir / "achievementData.txt").close();
    auto before = inodeOf();
    AchievementFile(files).load();
    EXPECT_EQ(inodeOf(), before);
    EXPECT_EQ(Files::readFile(dir / "achievementData.txt"), "");
    fs::remove_all(dir);
}
