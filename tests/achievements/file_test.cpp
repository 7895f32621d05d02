// The achievement file: exact bytes, tolerant reading, bad files kept aside.

#include <gtest/gtest.h>

#include "achievement_rig.h"

using namespace bk;
using E = AchievementEnums;
using Kind = AchievementText::Kind;

namespace {

// Checks how claims become text and how text becomes claims again, first with the parser and
// serializer alone and then through a full start. Parsing sorts the text into kinds: loaded,
// empty, without an object, or bad. At start a bad file is moved aside and replaced by an empty
// one, a blank one is left as it is, and a loaded one marks its achievements as unlocked.
// twoClaims is the in-memory counterpart of two fixtures, one compact and one broken over lines,
// so it must change along with them.
AchievementData twoClaims() {
    AchievementData d;
    d.unlockWith10DropsUnlocked = true;
    d.listenAllAndersonStoriesUnlocked = true;
    d.latestAchivementUnlocked = E::ListenAllAndersonStories;
    return d;
}

}  // namespace

TEST(AchievementFileFormat, FreshDataIsThirtyMembersOnOneLine) {
    std::string text = serializeAchievementData({});
    EXPECT_EQ(text.find_first_of(" \t\r\n"), std::string::npos);
    EXPECT_EQ(text.back(), '}');
    Json j = Json::parse(text);
    ASSERT_EQ(j.size(), 30u);
    EXPECT_EQ(j.begin().key(), "unlockWith1DropUnlocked");
    EXPECT_EQ(j["latestAchivementUnlocked"], 27);
    std::size_t trues = 0;
    // The numeric member 27 does not compare equal to true, so the loop can run over it as well as
    // the flags.
    for (auto& [k, v] : j.items()) trues += v == true;
    EXPECT_EQ(trues, 0u);
}

TEST(AchievementFileFormat, RoundTripIsByteExact) {
    std::string fixture = test::readFixture("two_claims.txt");
    EXPECT_EQ(serializeAchievementData(twoClaims()), fixture);
    AchievementText back = parseAchievementText(fixture);
    ASSERT_EQ(back.kind, Kind::Loaded);
    EXPECT_EQ(back.data, twoClaims());
    EXPECT_EQ(serializeAchievementData(back.data), fixture);
}

// Setting one flag at a time exposes a member that two flags share or that is read back into the
// wrong flag, since the data would then differ.
TEST(AchievementFileFormat, EveryFlagHasItsOwnMember) {
    for (const AchievementFlag& f : achievementFlagsInFileOrder()) {
        AchievementData d;
        *d.flagFor(f.achievement) = true;
        AchievementText back = parseAchievementText(serializeAchievementData(d));
        EXPECT_EQ(back.data, d) << f.name;
    }
}

TEST(AchievementFileFormat, OlderFileWithoutBibleAndGreekMembers) {
    AchievementText t = parseAchievementText(test::readFixture("older_version.txt"));
    ASSERT_EQ(t.kind, Kind::Loaded);
    EXPECT_TRUE(t.data.unlockWith1DropUnlocked);
    EXPECT_TRUE(t.data.listen10ClassicStoriesUnlocked);
    EXPECT_FALSE(t.data.listenAtLeastOneBibleStoryUnlocked);
    EXPECT_FALSE(t.data.listenAtLeastOneGreekStoryUnlocked);
    EXPECT_EQ(t.data.latestAchivementUnlocked, E::Listen10ClassicStories);
}

// The join must add no character: a space between the two parts of a number or name would break
// them.
TEST(AchievementFileFormat, LinesAreJoinedBeforeParsing) {
    // The fixture breaks a member name and a number across lines.
    AchievementText t = parseAchievementText(test::readFixture("multi_line.txt"));
    ASSERT_EQ(t.kind, Kind::Loaded) << t.error;
    EXPECT_EQ(t.data, twoClaims());
}

TEST(AchievementFileFormat, UnknownMembersAreIgnoredAbsentOnesKeepDefaults) {
    AchievementText t = parseAchievementText(R"({"someNewFlag":true,"listenAllClassicStoriesUnlocked":true,"x":{"y":[1]}})");
    ASSERT_EQ(t.kind, Kind::Loaded);
    AchievementData expected;
    expected.listenAllClassicStoriesUnlocked = true;
    EXPECT_EQ(t.data, expected);
}

// Neither kind is Bad, which matters at start because a bad file is moved aside.
TEST(AchievementFileFormat, EmptyAndBlankTextHoldNothing) {
    EXPECT_EQ(parseAchievementText("").kind, Kind::Empty);
    EXPECT_EQ(parseAchievementText(test::readFixture("blank_lines.txt")).kind, Kind::NoObject);
}

class BadAchievementFile : public testing::TestWithParam<const char*> {};

// The aside copy is compared as raw bytes, so repairing or reformatting the text on the way would
// fail.
TEST_P(BadAchievementFile, AppStartsWithNothingClaimedAndKeepsTheFileAside) {
    std::string bytes = test::readFixture(GetParam());
    EXPECT_EQ(parseAchievementText(bytes).kind, Kind::Bad);

    test::AchievementRig rig({}, test::AchievementRig::withFile(bytes));
    EXPECT_TRUE(rig.startLogged(LogLevel::Error, "Achievement file"));
    EXPECT_EQ(rig.am->AchivementData, AchievementData{});
    for (const Achievement& a : rig.dm->achivements) EXPECT_FALSE(a.isUnlocked);
    EXPECT_EQ(rig.asideBytes(), bytes);
    EXPECT_EQ(rig.fileBytes(), "");

    // The next claim writes a fresh file; the bad one stays aside.
    rig.dm->storyPoints = 1;
    // The evaluation comes first so that 1 drop makes the achievement achieved before it is
    // claimed.
    rig.am->CheckForSolvedAchievements();
    rig.am->ActivateAchivement(rig.achievement(E::UnlockWith1Drop));
    EXPECT_EQ(rig.asideBytes(), bytes);
    EXPECT_TRUE(parseAchievementText(*rig.fileBytes()).data.unlockWith1DropUnlocked);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BadAchievementFile,
                         testing::Values("truncated.txt", "garbage.txt", "array.txt", "wrong_flag_type.txt",
                                         "wrong_latest_type.txt", "latest_out_of_range.txt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string n = info.param;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so truncated.txt becomes truncated.
                             return n.substr(0, n.find('.'));
                         });

TEST(AchievementFileAtStart, MissingFileIsCreatedEmpty) {
    test::AchievementRig rig;
    EXPECT_EQ(rig.fileBytes(), "");
    EXPECT_FALSE(rig.asideBytes());
    EXPECT_EQ(rig.am->AchivementData.latestAchivementUnlocked, E::None);
}

// Blank text counts as NoObject, and such a file is neither moved nor emptied.
TEST(AchievementFileAtStart, BlankLinesAreLeftAloneAndNothingIsClaimed) {
    std::string bytes = test::readFixture("blank_lines.txt");
    test::AchievementRig rig({}, test::AchievementRig::withFile(bytes));
    EXPECT_EQ(rig.am->AchivementData, AchievementData{});
    EXPECT_EQ(rig.fileBytes(), bytes);
    EXPECT_FALSE(rig.asideBytes());
}

// The isUnlocked flags of the list are filled from the stored ones at start, without an evaluation
// or claim in the test.
TEST(AchievementFileAtStart, MultiLineFileRestoresItsClaims) {
    test::AchievementRig rig({}, test::AchievementRig::withFile(test::readFixture("multi_line.txt")));
    EXPECT_TRUE(rig.achievement(E::UnlockWith10Drop).isUnlocked);
    EXPECT_TRUE(rig.achievement(E::ListenAllAndersonStories).isUnlocked);
    EXPECT_FALSE(rig.achievement(E::UnlockWith1Drop).isUnlocked);
}
