// The rules, one case per kind of condition: which achievements a situation makes achieved.

#include <gtest/gtest.h>

#include <ostream>

#include "achievement_rig.h"

using namespace bk;
using E = AchievementEnums;
using S = StoryTypesEnum;

namespace {

// Sets up listens and drops, runs an evaluation and compares the whole achievement list with an
// expected set. A RuleCase pairs a situation with that set; the parameterized test builds a fresh
// rig for it, applies the situation and fails for a missing achievement as well as for an extra
// one. Because of this, the story positions in a situation must not set off neighbouring rules,
// and changing one can change the set. The tests after the table evaluate repeatedly or with a
// reduced list, to show what is kept or cleared.
struct RuleCase {
    const char* name;
    std::function<void(test::AchievementRig&)> situation;
    std::set<E> achieved;  // exactly these, after one evaluation
    test::CatalogueShape catalogue = {};
};

// Test listings show the case by its name, not as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// The default -1 matches no index, so without except the whole category is played, hidden stories
// included.
void listenAll(test::AchievementRig& r, S type, int except = -1) {
    for (std::size_t i = 0; i < r.stories(type).size(); ++i) {
        if (int(i) != except) r.listen(type, int(i));
    }
}

// The catalogues stand before kCases because globals in one source file are initialised in the
// order of their definitions, and the table copies them.
const test::CatalogueShape kWorldAllHidden = [] {
    test::CatalogueShape c;
    c.hidden = {{"world", 0}, {"world", 1}, {"world", 2}};
    return c;
}();
const test::CatalogueShape kClassicOneHidden = [] {
    test::CatalogueShape c;
    c.hidden = {{"classic", 5}};
    return c;
}();

// With 24 classic stories and one hidden, 23 listened stories are enough. Leaving out 5, the
// hidden one, gives 23; leaving out 2 but playing 5 also gives 23, so the rule compares counts and
// not which stories were heard. A category whose stories are all hidden needs 0 and is achieved
// with no listen.
const std::vector<RuleCase> kCases = {
    {"Nothing", [](auto&) {}, {}},
    {"Drops12", [](auto& r) { r.dm->storyPoints = 12; }, {E::UnlockWith1Drop, E::UnlockWith10Drop}},
    {"Drops50",
     [](auto& r) { r.dm->storyPoints = 50; },
     {E::UnlockWith1Drop, E::UnlockWith10Drop, E::UnlockWith15Drop, E::UnlockWith20Drop, E::UnlockWith30Drop,
      E::UnlockWith40Drop, E::UnlockWith50Drop}},
    {"AllClassicButOne", [](auto& r) { listenAll(r, S::ClassicStories, 7); },
     // 23 classic listens: ten or more in total; every Grimm story but not Andersen 7.
     {E::Listen10ClassicStories}},
    {"AllClassic", [](auto& r) { listenAll(r, S::ClassicStories); },
     {E::ListenAllClassicStories, E::Listen10ClassicStories, E::ListenAllAndersonStories}},
    {"AllClassicButTheHiddenOne", [](auto& r) { listenAll(r, S::ClassicStories, 5); },
     {E::ListenAllClassicStories, E::Listen10ClassicStories, E::ListenAllAndersonStories}, kClassicOneHidden},
    {"HiddenOneInsteadOfAnother", [](auto& r) { listenAll(r, S::ClassicStories, 2); },
     {E::ListenAllClassicStories, E::Listen10ClassicStories, E::ListenAllAndersonStories}, kClassicOneHidden},
    {"EveryWorldStoryHidden", [](auto&) {}, {E::ListenAllWorldStories}, kWorldAllHidden},
    {"AllWorldOriginalYoungest",
     [](auto& r) {
         // One listen per story brings the originals to ten or more, while the other two
         // categories have fewer than ten stories and miss their listen counts.
         listenAll(r, S::WorldStories);
         listenAll(r, S::OriginalStories);
         listenAll(r, S::YoungestStories);
     },
     {E::ListenAllWorldStories, E::ListenAllOriginalStories, E::ListenAllStoriesForTheYoungest,
      E::Listen10OriginalStories}},
    {"AllFemalePersonalized",
     [](auto& r) {
         // Seven even positions are half of the 14, which completes the personalised set, while 7
         // listens stay short of the ten for Listen10PersonalizedStories.
         for (int i = 0; i < 14; i += 2) r.listen(S::PersonalisedStories, i);
     },
     // Even ids 0..12: Christmas story 10 among them; the personalised halves alone do nothing.
     {E::ListenAllPersonalizedStories, E::ListenAtLeastOneChristmasStory}},
    {"SixMaleSixFemale",
     [](auto& r) {
         // Twelve listens pass ten, but six of one kind is short of the seven needed, so
         // ListenAllPersonalizedStories stays out: the two kinds are not added up.
         for (int i = 0; i < 12; ++i) r.listen(S::PersonalisedStories, i);
     },
     {E::Listen10PersonalizedStories, E::ListenBothMaleAndFemalePersonalizedStory,
      E::ListenAtLeastOneChristmasStory}},
    {"OneClassicTenTimes", [](auto& r) { r.listen(S::ClassicStories, 2, 10); }, {E::Listen10ClassicStories}},
    {"OneClassicNineTimes", [](auto& r) { r.listen(S::ClassicStories, 2, 9); }, {}},
    {"TenRepeatsEachCategory",
     [](auto& r) {
         // Ten plays of one story fill a listen count without completing a category. Youngest 2 is
         // not a Grimm story and personalised 3 has no partner here, so no story rule joins in.
         r.listen(S::WorldStories, 1, 10);
         r.listen(S::OriginalStories, 1, 10);
         r.listen(S::YoungestStories, 2, 10);
         r.listen(S::PersonalisedStories, 3, 10);
     },
     {E::Listen10WorldStories, E::Listen10OriginalStories, E::Listen10StoriesForTheYoungest,
      E::Listen10PersonalizedStories}},
    {"OneInEveryCategory",
     [](auto& r) {
         // Position 1 is played throughout: personalised 1 is half of the Three Little Pigs pair,
         // but the other half is youngest 0, so that rule stays quiet.
         for (S t : {S::ClassicStories, S::WorldStories, S::OriginalStories, S::YoungestStories,
                     S::PersonalisedStories, S::BibleStories, S::GreekStories}) {
             r.listen(t, 1);
         }
     },
     {E::ListenAtLeastOneFromEveryCategory, E::ListenAtLeastOneBibleStorie, E::ListenAtLeastOneGreekStorie}},
    {"EveryCategoryButGreek",
     [](auto& r) {
         for (S t : {S::ClassicStories, S::WorldStories, S::OriginalStories, S::YoungestStories,
                     S::PersonalisedStories, S::BibleStories}) {
             r.listen(t, 1);
         }
     },
     {E::ListenAtLeastOneBibleStorie}},
    {"ChristmasStory11", [](auto& r) { r.listen(S::PersonalisedStories, 11); }, {E::ListenAtLeastOneChristmasStory}},
    {"PersonalizedStory9", [](auto& r) { r.listen(S::PersonalisedStories, 9); }, {}},
    {"FemaleAndMaleVariant",
     [](auto& r) {
         r.listen(S::PersonalisedStories, 2);
         r.listen(S::PersonalisedStories, 3);
     },
     {E::ListenBothMaleAndFemalePersonalizedStory}},
    {"TwoFemaleVariants",
     [](auto& r) {
         // Both positions are even, so two different variants are not enough without an odd one.
         r.listen(S::PersonalisedStories, 2);
         r.listen(S::PersonalisedStories, 4);
     },
     {}},
    {"ChangeableStory13Twice", [](auto& r) { r.listen(S::PersonalisedStories, 13, 2); },
     {E::ListenAtLeastTwoTimesChangeableStory}},
    {"ChangeableStories12And13Once",
     [](auto& r) {
         // Two listens spread over 12 and 13 do not add up, as one story has to be played twice;
         // the even and odd positions do make a female and male pair.
         r.listen(S::PersonalisedStories, 12);
         r.listen(S::PersonalisedStories, 13);
     },
     {E::ListenBothMaleAndFemalePersonalizedStory}},
    {"RedRidingHoodBoth",
     [](auto& r) {
         r.listen(S::ClassicStories, 0);
         r.listen(S::PersonalisedStories, 0);
     },
     {E::ListenBothNormalAndPersonalizedRedRidingHood}},
    {"RedRidingHoodNormalOnly", [](auto& r) { r.listen(S::ClassicStories, 0); }, {}},
    {"ThreeLittlePigsBoth",
     [](auto& r) {
         r.listen(S::YoungestStories, 0);
         r.listen(S::PersonalisedStories, 1);
     },
     {E::ListenBothNormalAndPersonalizedThreeLittlePigies}},
    {"AladdinBoth",
     [](auto& r) {
         r.listen(S::ClassicStories, 9);
         r.listen(S::PersonalisedStories, 5);
     },
     {E::ListenBothNormalAndPersonalizedAlladin}},
    {"UnbelievableEventBoth",
     [](auto& r) {
         r.listen(S::OriginalStories, 12);
         r.listen(S::PersonalisedStories, 7);
     },
     {E::ListenBothNormalAndPersonalizedUnbeliavebleEvent}},
    {"UnbelievableEventWrongPersonalized",
     [](auto& r) {
         // Original 12 pairs with personalised 7, so its neighbour 6 must not stand in for it.
         r.listen(S::OriginalStories, 12);
         r.listen(S::PersonalisedStories, 6);
     },
     {}},
    {"AllThirteenGrimm",
     [](auto& r) {
         // Nine classic and four youngest stories make the 13, and nine classic listens stay just
         // under the ten of Listen10ClassicStories.
         for (int id : {0, 1, 3, 4, 5, 6, 16, 19, 23}) r.listen(S::ClassicStories, id);
         for (int id : {0, 1, 3, 4}) r.listen(S::YoungestStories, id);
     },
     {E::ListenAllBrotherGrimmStories}},
    {"TwelveGrimm",
     [](auto& r) {
         for (int id : {0, 1, 3, 4, 5, 6, 16, 19, 23}) r.listen(S::ClassicStories, id);
         for (int id : {0, 1, 3}) r.listen(S::YoungestStories, id);
     },
     {}},
    {"AllFiveAndersen",
     [](auto& r) {
         for (int id : {7, 13, 14, 15, 21}) r.listen(S::ClassicStories, id);
     },
     {E::ListenAllAndersonStories}},
    {"BibleAndGreek",
     [](auto& r) {
         r.listen(S::BibleStories, 1);
         r.listen(S::GreekStories, 0);
     },
     {E::ListenAtLeastOneBibleStorie, E::ListenAtLeastOneGreekStorie}},
};

class Rules : public testing::TestWithParam<RuleCase> {};

}  // namespace

TEST_P(Rules, AchieveExactlyTheExpected) {
    const RuleCase& c = GetParam();
    test::AchievementRig rig(c.catalogue);
    c.situation(rig);
    rig.am->CheckForSolvedAchievements();
    for (const Achievement& a : rig.dm->achivements) {
        EXPECT_EQ(a.isAchieved, c.achieved.count(a.achievemenEnum) > 0) << "achievement " << int(a.achievemenEnum);
        EXPECT_FALSE(a.isUnlocked);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Rules, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Only the drop rules take isAchieved back; the others leave it once set.
TEST(RulesOverTime, OnlyDropRulesClearAndOnlyBeforeTheClaim) {
    test::AchievementRig rig;
    rig.dm->storyPoints = 12;
    rig.listen(S::ClassicStories, 2, 10);
    rig.am->CheckForSolvedAchievements();
    ASSERT_TRUE(rig.achievement(E::UnlockWith10Drop).isAchieved);
    ASSERT_TRUE(rig.achievement(E::Listen10ClassicStories).isAchieved);

    // 12 - 5 leaves 7 drops, under 10 but still above 1.
    rig.dm->storyPoints -= 5;  // spent elsewhere
    // With 0 listens the rule would fail if judged afresh, so the flag that stays is the one set
    // by the earlier evaluation.
    rig.stories(S::ClassicStories)[2]->timeStoryListened = 0;
    rig.am->CheckForSolvedAchievements();
    EXPECT_FALSE(rig.achievement(E::UnlockWith10Drop).isAchieved);
    EXPECT_TRUE(rig.achievement(E::UnlockWith1Drop).isAchieved);
    EXPECT_TRUE(rig.achievement(E::Listen10ClassicStories).isAchieved);
}

// The claim spends the one drop, so the threshold is no longer met and isUnlocked is what protects
// isAchieved.
TEST(RulesOverTime, ClaimedDropAchievementStaysWhenTheCounterFalls) {
    test::AchievementRig rig;
    rig.dm->storyPoints = 1;
    rig.am->CheckForSolvedAchievements();
    rig.am->ActivateAchivement(rig.achievement(E::UnlockWith1Drop));
    ASSERT_EQ(rig.dm->storyPoints, 0);
    rig.am->CheckForSolvedAchievements();
    EXPECT_TRUE(rig.achievement(E::UnlockWith1Drop).isAchieved);
    EXPECT_TRUE(rig.achievement(E::UnlockWith1Drop).isUnlocked);
}

TEST(RulesOverTime, MissingAchievementsAndStoryPositionsChangeNothing) {
    test::CatalogueShape small;
    small.classic = 3;  // no Andersen or Grimm positions beyond 2
    small.personalized = 2;
    test::AchievementRig rig(small);
    rig.dm->achivements.erase(rig.dm->achivements.begin());  // no UnlockWith1Drop in the list
    rig.dm->storyPoints = 5;
    for (int i = 0; i < 3; ++i) rig.listen(S::ClassicStories, i);
    // The missing list entry must not stop the evaluation; the remaining rules still get their
    // results.
    rig.am->CheckForSolvedAchievements();
    EXPECT_EQ(rig.dm->GetAchivementByEnum(E::UnlockWith1Drop), nullptr);
    // Positions beyond the three classic stories count as not listened, so the Andersen rule does
    // not pass by default.
    EXPECT_FALSE(rig.achievement(E::ListenAllAndersonStories).isAchieved);
    EXPECT_TRUE(rig.achievement(E::ListenAllClassicStories).isAchieved);
}
