// Progress counters and the tile progress built on them; reached through the inspector as
// the driver reaches them.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "achievement_rig.h"

using namespace bk;
using E = AchievementEnums;
using S = StoryTypesEnum;

namespace {

// Checks the numbers behind the achievement tiles, both the raw counters and the finished progress
// with counter, target and fill. callOp looks an operation up by name in the manager's Inspector,
// wraps the literals as arguments and turns an unknown name or a failed call into an exception; an
// operation without a value gives a null Json. The parameterized cases call GetAchievementProgress
// right after setting up drops or listens, with no evaluation in between, since progress comes
// from the current counters.
Json callOp(AchievementManager& am, const std::string& name, std::vector<Json> literals = {}) {
    std::vector<CallArg> args;
    for (Json& j : literals) args.push_back(CallArg{std::move(j), nullptr});
    Inspector in = inspectorOf(am);
    const Operation* op = in.findOp(name);
    if (!op) throw std::runtime_error("no operation " + name);
    CallResult r = (*op)(args);
    if (!r.ok) throw std::runtime_error(r.error);
    return r.value ? *r.value : Json();
}

}  // namespace

TEST(ProgressCounters, OutResultsInTheirOrder) {
    test::AchievementRig rig;
    for (int i : {0, 2, 4, 6}) rig.listen(S::PersonalisedStories, i);  // four female variants
    for (int i : {1, 11}) rig.listen(S::PersonalisedStories, i);
    // Story 13 is played three times, so it counts as one more odd, male variant beside 1 and 11
    // but as three listens for the changeable-story counter.
    rig.listen(S::PersonalisedStories, 13, 3);  // three male variants in all
    rig.listen(S::ClassicStories, 9);
    for (int id : {0, 1, 3, 4, 5, 6, 16, 19, 23}) rig.listen(S::ClassicStories, id);
    for (int id : {0, 1, 3}) rig.listen(S::YoungestStories, id);  // twelve of the thirteen Grimm
    rig.listen(S::GreekStories, 1);

    AchievementManager& am = *rig.am;
    EXPECT_EQ(callOp(am, "CheckListenAllStoriesPerPersonalizedCategory"), Json::parse("[7,4]"));
    // Of the two Christmas stories, 10 and 11, just 11 was played, hence a count of 1.
    EXPECT_EQ(callOp(am, "CheckListenAtLeastOneChristmasStory"), Json::parse("[true,1]"));
    EXPECT_EQ(callOp(am, "CheckListenAtLeastOneBibleStory"), Json::parse("[false,0]"));
    EXPECT_EQ(callOp(am, "CheckListenAtLeastOneGreekStory"), Json::parse("[true,1]"));
    EXPECT_EQ(callOp(am, "CheckListenBothMaleAndFemalePersonalizedStory"), Json::parse("[2]"));
    // The counter returns the 3 plays uncapped, although the tile's target is 2.
    EXPECT_EQ(callOp(am, "CheckListenAtLeastTwoTimesChangeableStoryReturnValue"), Json(3));
    EXPECT_EQ(callOp(am, "CheckListenBothNormalAndPersonalizedRedRidingHood"), Json::parse("[2]"));
    EXPECT_EQ(callOp(am, "CheckListenBothNormalAndPersonalizedThreeLittlePigies"), Json::parse("[2]"));
    // Classic 9 was played but its partner, personalised 5, was not, so one half counts.
    EXPECT_EQ(callOp(am, "CheckListenBothNormalAndPersonalizedAlladin"), Json::parse("[1]"));
    EXPECT_EQ(callOp(am, "CheckListenBothNormalAndPersonalizedUnbeliavebleEvent"), Json::parse("[0]"));
    // Nine classic and three youngest stories give 12; youngest 4 is the one missing from 13.
    EXPECT_EQ(callOp(am, "CheckListenAllBrotherGrimmStories"), Json::parse("[12]"));
    // None of the Andersen positions 7, 13, 14, 15 and 21 was played.
    EXPECT_EQ(callOp(am, "CheckListenALlAndersonStories"), Json::parse("[0]"));

    // They change nothing.
    for (const Achievement& a : rig.dm->achivements) EXPECT_FALSE(a.isAchieved);
}

TEST(ProgressCounters, BothHalvesCountedOncePerStoryHowEverOftenListened) {
    test::AchievementRig rig;
    rig.listen(S::ClassicStories, 9, 4);
    // The start value -1 shows that the call overwrites its out parameter; the second call gives 2
    // rather than 1 + 2 = 3 for the same reason.
    int counter = -1;
    rig.am->CheckListenBothNormalAndPersonalizedAlladin(counter);
    EXPECT_EQ(counter, 1);
    rig.listen(S::PersonalisedStories, 5);
    rig.am->CheckListenBothNormalAndPersonalizedAlladin(counter);
    EXPECT_EQ(counter, 2);
}

struct ProgressCase {
    const char* name;
    E achievement;
    std::function<void(test::AchievementRig&)> situation;
    int counterValue, target;
    float fill;
};

// Test listings show the case by its name, not as raw bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class TileProgress : public testing::TestWithParam<ProgressCase> {};

TEST_P(TileProgress, CounterAndMeter) {
    const ProgressCase& c = GetParam();
    test::AchievementRig rig;
    c.situation(rig);
    AchievementProgress p = rig.am->GetAchievementProgress(c.achievement);
    EXPECT_TRUE(p.shown);
    EXPECT_EQ(p.counterValue, c.counterValue);
    EXPECT_EQ(p.target, c.target);
    EXPECT_NEAR(p.fill, c.fill, 1e-6);
}

// Counters above the target are cut to it: 25 drops or 11 listens of 10 show 10 and a full meter.
// Below it the meter is the plain ratio, as in 4 / 10 = 0.4.
INSTANTIATE_TEST_SUITE_P(
    Cases, TileProgress,
    testing::Values(
        ProgressCase{"FourDropsOfTen", E::UnlockWith10Drop, [](auto& r) { r.dm->storyPoints = 4; }, 4, 10, 0.4f},
        ProgressCase{"TwentyFiveDropsOfTen", E::UnlockWith10Drop, [](auto& r) { r.dm->storyPoints = 25; }, 10, 10, 1},
        ProgressCase{"ThreeOfSevenCategories", E::ListenAtLeastOneFromEveryCategory,
                     [](auto& r) {
                         r.listen(S::ClassicStories, 1);
                         r.listen(S::BibleStories, 1);
                         r.listen(S::GreekStories, 0);
                     },
                     3, 7, 3.0f / 7.0f},
        ProgressCase{"ElevenClassicListensOfTen", E::Listen10ClassicStories,
                     [](auto& r) { r.listen(S::ClassicStories, 3, 11); }, 10, 10, 1},
        ProgressCase{"TwelveGrimm", E::ListenAllBrotherGrimmStories,
                     [](auto& r) {
                         for (int id : {0, 1, 3, 4, 5, 6, 16, 19, 23}) r.listen(S::ClassicStories, id);
                         for (int id : {0, 1, 3}) r.listen(S::YoungestStories, id);
                     },
                     12, 13, 12.0f / 13.0f},
        ProgressCase{"ChangeableStoryOnce", E::ListenAtLeastTwoTimesChangeableStory,
                     [](auto& r) { r.listen(S::PersonalisedStories, 12); }, 1, 2, 0.5f},
        ProgressCase{"TwoOfSevenPersonalized", E::ListenAllPersonalizedStories,
                     [](auto& r) {
                         r.listen(S::PersonalisedStories, 1);
                         r.listen(S::PersonalisedStories, 3);
                     },
                     2, 7, 2.0f / 7.0f}),
    [](const testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

// With the three world stories hidden none is required, and 1 / 2 in whole numbers is 0, so both
// targets are 0. Dividing would give infinity for 1 / 0 and NaN for 0 / 0, hence the rule that a
// target of 0 is full.
TEST(TileProgressEdges, ZeroTargetsAreCompleteNotNaN) {
    test::CatalogueShape shape;
    shape.hidden = {{"world", 0}, {"world", 1}, {"world", 2}};
    shape.personalized = 1;  // half of one is none
    test::AchievementRig rig(shape);
    rig.listen(S::WorldStories, 1);  // a hidden story listened: counter 1 over a target of 0

    for (E e : {E::ListenAllWorldStories, E::ListenAllPersonalizedStories}) {
        AchievementProgress p = rig.am->GetAchievementProgress(e);
        EXPECT_EQ(p.target, 0);
        EXPECT_FALSE(std::isnan(p.fill));
        EXPECT_FLOAT_EQ(p.fill, 1.0f);
    }
    // A target of 0 does not cut the counter, so the text keeps the 1.
    EXPECT_EQ(rig.am->GetAchievementProgress(E::ListenAllWorldStories).counterText(), "1 / 0");
}

TEST(TileProgressEdges, ListenCountAchievementsAndNoneShowNothing) {
    test::AchievementRig rig;
    for (E e : {E::ListenStory, E::Listen1000Stories, E::None}) EXPECT_FALSE(rig.am->GetAchievementProgress(e).shown);
    // 29 is the number of UnlockWith10Drop; the operation takes the enum as a plain number.
    EXPECT_EQ(callOp(*rig.am, "GetAchievementProgress", {Json(29)})["counterText"], "0 / 10");
}

// Without a lower bound, -3 of 1 would give a fill of -3.
TEST(TileProgressEdges, SpentBelowZeroDropsNeverFillBelowEmpty) {
    test::AchievementRig rig;
    rig.dm->storyPoints = -3;  // only a misconfigured drop cost can get here
    AchievementProgress p = rig.am->GetAchievementProgress(E::UnlockWith1Drop);
    EXPECT_FLOAT_EQ(p.fill, 0.0f);
}
