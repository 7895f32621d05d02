// The word-slot table: the data file against the counts the stories are written around,
// the codes, malformed rows, and the check that every script is long enough.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app_scene.h"
#include "audio/PersonalizedStoryTrack.h"
#include "audio/SlotTable.h"
#include "fixture_pack.h"

namespace bk::test {
namespace {

// The second argument is the name that error lines give for the source, as in "slots.json row 1".
SlotTable realTable() { return SlotTable::fromJson(FixturePack::slotTable(), "slots.json"); }

TEST(SlotTableData, RowsAndWordCountsMatchTheStories) {
    Log::takeRecent();
    SlotTable table = realTable();
    // The real table must parse without a single log line.
    EXPECT_TRUE(Log::takeRecent().empty());
    ASSERT_EQ(table.rowCount(), 16);
    // Slots per story; the numbers add up to the 394 checked below, and so do the counts per word.
    // A change to the table has to update all three.
    const std::vector<std::size_t> perRow{12, 16, 36, 17, 19, 14, 32, 24, 18, 23, 34, 40, 29, 31, 23, 26};
    std::map<std::string, int> perWord;
    std::size_t total = 0;
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(table.row(k).size(), perRow[std::size_t(k)]) << "story " << k;
        // Starting at -1 allows a slot at position 0. The strict comparison then rejects both
        // unsorted and repeated positions within a row.
        int previous = -1;
        for (const Slot& s : table.row(k)) {
            EXPECT_GT(s.position, previous) << "story " << k;
            previous = s.position;
            ++perWord[s.word.code()];
        }
        total += table.row(k).size();
    }
    EXPECT_EQ(total, 394u);
    const std::map<std::string, int> expected{
        {"C.N", 229}, {"C.D", 22}, {"C.G", 2},  {"F1.N", 29}, {"F1.D", 9},   {"Dad.N", 20},
        {"Dad.G", 1}, {"Dad.D", 1}, {"Mom.N", 16}, {"Mom.D", 2}, {"F2.N", 11}, {"F2.D", 5},
        {"L.N", 8},   {"L.D", 3},  {"Hair", 12}, {"Food", 6},  {"Thought", 5}, {"Eye", 4},
        {"Toy", 3},   {"Job", 3},  {"Sport", 2}, {"LHair", 1}};
    EXPECT_EQ(perWord, expected);
    // Spots where the rows leave the odd positions.
    EXPECT_EQ(table.row(12)[7].position, 16);
    EXPECT_EQ(table.row(13)[3].position, 8);
    // 80 positions cover indices 0 to 79.
    EXPECT_EQ(table.positionsNeeded(11), 80u);
    // Valid rows are 0 to 15; one past the end gives an empty row instead of failing.
    EXPECT_TRUE(table.row(16).empty());
}

TEST(SlotTableData, ScriptSourcesPutTheirSlotsWhereTheTableSays) {
    namespace fs = std::filesystem;
    const auto rows = FixturePack::slotTable()["slots"];
    for (int k = 0; k < 16; ++k) {
        // Adding 100 and dropping the first digit pads the number: 7 becomes "107", then "07".
        const fs::path file = fs::path(BAJKOLIN_SOURCE_DIR) / "content/personalized" /
                              (std::to_string(100 + k).substr(1) + ".json");
        ASSERT_TRUE(fs::exists(file)) << file;
        std::map<int, std::string> inScript, inTable;
        const auto clips = FixturePack::readJson(file)["audioClips"];
        for (std::size_t i = 0; i < clips.size(); ++i) {
            // An entry with a "slot" key marks a word's place, and its index in the array is the
            // position.
            if (clips[i].contains("slot")) inScript[int(i)] = clips[i]["slot"];
        }
        for (const auto& cell : rows[k]["words"]) inTable[cell[0]] = cell[1];
        // Comparing the maps as a whole catches a slot that is missing, extra, moved or given
        // another word, in either direction.
        EXPECT_EQ(inScript, inTable) << file;
    }
}

TEST(SlotWord, CodesReadAndWriteBack) {
    for (const char* code : {"C.N", "C.G", "C.D", "Mom.N", "Mom.D", "Dad.G", "F1.N", "F2.D", "L.N", "L.D",
                             "Hair", "LHair", "Thought", "Sport", "Toy", "Food", "Job", "Eye"}) {
        auto word = SlotWord::parse(code);
        ASSERT_TRUE(word) << code;
        EXPECT_EQ(word->code(), code);
    }
    EXPECT_EQ(SlotWord::parse("Dad.G")->entity, EntitiesEnum::DadName);
    EXPECT_EQ(SlotWord::parse("Dad.G")->nameCase, NameCase::Genitive);
    EXPECT_EQ(SlotWord::parse("LHair")->entity, EntitiesEnum::LoveInterestHair);
    // A person code needs exactly one case letter out of N, G and D, a plain word takes none, and
    // letter case matters: "C" has no case, "Hair.N" has one too many, and "hair" is not "Hair".
    for (const char* bad : {"", "C", "C.", "C.X", "C.NN", "Mum.N", "Hair.N", "hair", "Eyes"}) {
        EXPECT_FALSE(SlotWord::parse(bad)) << bad;
    }
}

TEST(SlotTableRead, MalformedSlotsAreLeftOutWithAnError) {
    Log::takeRecent();
    Json table = Json::parse(R"({"slots": [
        {"story": 0, "words": [[1, "C.N"], [2, "C.Q"], ["x", "Hair"], [5, "Eye"], [-1, "Toy"]]},
        {"story": 1},
        {"story": 7, "words": [[0, "Job"]]} ]})");
    SlotTable t = SlotTable::fromJson(table, "slots.json");
    auto lines = Log::takeRecent();
    // A faulty row still takes its place, so the row index keeps matching the story number.
    ASSERT_EQ(t.rowCount(), 3);
    ASSERT_EQ(t.row(0).size(), 2u);
    // Position 5 is the second slot kept: "C.Q", the text position "x" and the negative position
    // are left out around it.
    EXPECT_EQ(t.row(0)[1].position, 5);
    EXPECT_TRUE(t.row(1).empty());
    EXPECT_TRUE(logHas(lines, LogLevel::Error, "unknown word \"C.Q\""));
    EXPECT_TRUE(logHas(lines, LogLevel::Error, "slots.json row 1 has no \"words\""));
    EXPECT_TRUE(logHas(lines, LogLevel::Error, "says story 7"));
    // One error for each fault: three bad cells in row 0, the missing words in row 1 and the wrong
    // story number in row 2.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.level == LogLevel::Error; }), 5);
}

TEST(SlotTableCheck, AShortScriptIsAnErrorNamingIt) {
    SlotTable table = realTable();
    // Four scripts against sixteen rows: the check passes below, so rows without a script are not
    // reported.
    std::vector<PersonalizedStoryTrack> scripts(4);
    for (int k = 0; k < 4; ++k) {
        scripts[std::size_t(k)].name = std::string("pers_0").append(std::to_string(k));
        // The clips stay null, since only the number of positions matters to the check.
        scripts[std::size_t(k)].audioClips.resize(table.positionsNeeded(k));
    }
    Log::takeRecent();
    EXPECT_TRUE(table.check(scripts));
    EXPECT_TRUE(Log::takeRecent().empty());
    // Story 3 needs 34 positions, so removing one leaves the 33 named in the message.
    scripts[3].audioClips.pop_back();
    EXPECT_FALSE(table.check(scripts));
    auto lines = Log::takeRecent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("pers_03 (story 3) has 33 positions but its word slots need 34"), std::string::npos)
        << lines[0].text;
}

TEST(SlotTableCheck, AShortScriptInThePackIsReportedAtLoadAndStillAssembles) {
    // Script 3 is written with 33 clips, which leaves out the position of its last word slot. The
    // log is cleared only afterwards, so it holds what the app's start writes.
    FixturePack shortPack(3);
    Log::takeRecent();
    AppScene app(shortPack.dir(), 1);
    EXPECT_TRUE(logHas(Log::takeRecent(), LogLevel::Error, "pers_03 (story 3)"));
    app.activate(0);
    ASSERT_TRUE(app.stories->StartAudioCombiningProcess(3));
    // The slots that do fit are still filled; position 1 gets the child's nominative.
    EXPECT_EQ(app.words->personalizedStoryTracks[3].audioClips[1]->name(), "Words/names/0_N");
}

TEST(ScriptRead, PassagesOutsideTheScriptAreDropped) {
    TestEngine te;
    RecordingShelf shelf(te.platform.resources);
    Log::takeRecent();
    // Two clips make 0 and 1 the only valid positions. Of the four passages just Id 1 fits: 2 is
    // past the end, -1 is negative and the last has no Id.
    Json script = Json::parse(R"({"name": "pers_x", "genderType": 1, "audioClips": [null, null],
        "randomClips": [{"Id": 1, "randomAudioClips": [null]}, {"Id": 2, "randomAudioClips": [null]},
                        {"Id": -1, "randomAudioClips": []}, {"randomAudioClips": []}]})");
    auto track = readPersonalizedStoryTrack(script, shelf, "x.json");
    ASSERT_TRUE(track);
    EXPECT_EQ(track->name, "pers_x");
    EXPECT_EQ(track->genderType, GenderEnum::Female);
    ASSERT_EQ(track->randomClips.size(), 1u);
    EXPECT_EQ(track->randomClips[0].Id, 1);
    auto lines = Log::takeRecent();
    EXPECT_TRUE(logHas(lines, LogLevel::Error, "Id 2 is not a position of the script (0..1)"));
    // An object with nothing but a name is refused as a whole, whereas bad passages are only
    // dropped one by one.
    EXPECT_FALSE(readPersonalizedStoryTrack(Json::parse(R"({"name": "y"})"), shelf, "y.json"));
}

}  // namespace
}  // namespace bk::test
