// The claim: flags, drops spent and stored at once, the file written.

#include <gtest/gtest.h>

#include "achievement_rig.h"

using namespace bk;
using E = AchievementEnums;

// With 12 drops the thresholds 1 and 10 are reached and 15 is not. Claiming the 10-drop
// achievement spends 10 and leaves 2.
TEST(Claim, TwelveDropsThenUnlockWith10Drop) {
    test::AchievementRig rig;
    rig.dm->storyPoints = 12;
    rig.am->CheckForSolvedAchievements();
    EXPECT_TRUE(rig.achievement(E::UnlockWith1Drop).isAchieved);
    EXPECT_TRUE(rig.achievement(E::UnlockWith10Drop).isAchieved);
    EXPECT_FALSE(rig.achievement(E::UnlockWith15Drop).isAchieved);

    rig.am->ActivateAchivement(rig.achievement(E::UnlockWith10Drop));
    EXPECT_EQ(rig.dm->storyPoints, 2);
    // The test makes no save call of its own, so the stored 2 can come only from the claim.
    EXPECT_EQ(rig.te.platform.prefs.getInt("points"), 2);
    EXPECT_TRUE(rig.achievement(E::UnlockWith10Drop).isUnlocked);
    EXPECT_TRUE(rig.am->AchivementData.unlockWith10DropsUnlocked);
    EXPECT_EQ(rig.am->AchivementData.latestAchivementUnlocked, E::UnlockWith10Drop);
    ASSERT_TRUE(rig.fileBytes());
    // Compares the whole record read back from the file with the one in memory, so a field lost in
    // writing shows up, not just the claimed one.
    EXPECT_EQ(parseAchievementText(*rig.fileBytes()).data, rig.am->AchivementData);

    // Evaluates again with 2 drops left. That still reaches the threshold of 1, and the 10-drop
    // achievement stays achieved although 2 is below 10, because it has been claimed.
    rig.am->CheckForSolvedAchievements();
    EXPECT_TRUE(rig.achievement(E::UnlockWith1Drop).isAchieved);
    EXPECT_FALSE(rig.achievement(E::UnlockWith1Drop).isUnlocked);
    EXPECT_TRUE(rig.achievement(E::UnlockWith10Drop).isAchieved);
    EXPECT_TRUE(rig.achievement(E::UnlockWith10Drop).isUnlocked);
}

TEST(Claim, FreeAchievementKeepsTheDropsAndTheirKey) {
    test::AchievementRig rig;
    rig.dm->storyPoints = 7;
    // One listen to the first Bible story satisfies the rule without any drops.
    rig.listen(StoryTypesEnum::BibleStories, 0);
    rig.am->CheckForSolvedAchievements();
    rig.am->ActivateAchivement(rig.achievement(E::ListenAtLeastOneBibleStorie));
    EXPECT_EQ(rig.dm->storyPoints, 7);
    // The missing key shows that a free claim does not store the counter at all; writing back an
    // unchanged 7 would have created it.
    EXPECT_FALSE(rig.te.platform.prefs.hasKey("points"));
    EXPECT_TRUE(rig.am->AchivementData.listenAtLeastOneBibleStoryUnlocked);
    EXPECT_EQ(rig.am->AchivementData.latestAchivementUnlocked, E::ListenAtLeastOneBibleStorie);
}

TEST(Claim, AchievementNotInTheListChangesNothing) {
    test::AchievementRig rig;
    Achievement stray;
    stray.achievemenEnum = E::ListenStory;  // the list has no such achievement
    stray.isUnlockedWithDrop = true;
    // The price of 3 is below the 5 drops held, so a refusal cannot come from a lack of drops,
    // only from the achievement not being in the list.
    stray.dropsRequiredToUnlock = 3;
    rig.dm->storyPoints = 5;
    // The file can be read before any claim: after a plain start it exists and is empty.
    std::string before = *rig.fileBytes();
    rig.am->ActivateAchivement(stray);
    EXPECT_EQ(rig.dm->storyPoints, 5);
    EXPECT_EQ(rig.am->AchivementData, AchievementData{});
    EXPECT_EQ(*rig.fileBytes(), before);
}

TEST(Claim, TwoClaimsWriteTheFileByteForByte) {
    test::AchievementRig rig;
    rig.dm->storyPoints = 10;
    // These five classic positions are the ones the Andersen rule is given here; each gets one
    // listen.
    for (int id : {7, 13, 14, 15, 21}) rig.listen(StoryTypesEnum::ClassicStories, id);
    rig.am->CheckForSolvedAchievements();
    rig.am->ActivateAchivement(rig.achievement(E::UnlockWith10Drop));
    // Claimed second, with 0 drops left after 10 - 10, so this one is the latest claim in the
    // expected file.
    rig.am->ActivateAchivement(rig.achievement(E::ListenAllAndersonStories));
    // Compares raw bytes, so a change in field order, spacing or line ends fails here even where
    // the parser would still read the text.
    EXPECT_EQ(*rig.fileBytes(), test::readFixture("two_claims.txt"));
}

TEST(Claim, RestartRestoresClaimsBeforeTheFirstEvaluation) {
    // Declared outside the block so that the text outlives the first rig; the second rig learns of
    // the claim through this text alone.
    std::string stored;
    {
        test::AchievementRig first;
        first.dm->storyPoints = 10;
        first.am->CheckForSolvedAchievements();
        first.am->ActivateAchivement(first.achievement(E::UnlockWith10Drop));
        stored = *first.fileBytes();
    }
    // Drops are 0 after the restart: only the claim can make UnlockWith10Drop achieved.
    test::AchievementRig second({}, test::AchievementRig::withFile(stored));
    // No evaluation has been asked for by the test yet, so these flags show what the start itself
    // restored. The rule number is printed on failure to tell which entry is wrong.
    for (const Achievement& a : second.dm->achivements) {
        bool claimed = a.achievemenEnum == E::UnlockWith10Drop;
        EXPECT_EQ(a.isAchieved, claimed) << int(a.achievemenEnum);
        EXPECT_EQ(a.isUnlocked, claimed) << int(a.achievemenEnum);
    }
    EXPECT_EQ(second.am->AchivementData.latestAchivementUnlocked, E::UnlockWith10Drop);
    // An evaluation at 0 drops must not take the claim back, and it must not grant the 1-drop
    // achievement, since 0 is below 1.
    second.am->CheckForSolvedAchievements();
    EXPECT_TRUE(second.achievement(E::UnlockWith10Drop).isAchieved);
    EXPECT_FALSE(second.achievement(E::UnlockWith1Drop).isAchieved);
}

TEST(Claim, TestSwitchGivesDropsAndListensAtStart) {
    // The switch has to be set in the hook, because the drops and listens are given during start.
    test::AchievementRig rig({}, [](test::AchievementRig& r) { r.am->testAllAchivement = true; });
    EXPECT_EQ(rig.dm->storyPoints, 1000);
    for (auto type : {StoryTypesEnum::ClassicStories, StoryTypesEnum::WorldStories, StoryTypesEnum::OriginalStories,
                      StoryTypesEnum::YoungestStories, StoryTypesEnum::PersonalisedStories}) {
        for (const StoryTrackPtr& s : rig.stories(type)) EXPECT_EQ(s->timeStoryListened, 10);
    }
    // Bible stories are left out of the gift, so their count stays 0 while the five types above
    // get 10.
    EXPECT_EQ(rig.stories(StoryTypesEnum::BibleStories)[0]->timeStoryListened, 0);
}

TEST(Claim, SwitchIsOffByDefault) {
    test::AchievementRig rig;
    EXPECT_FALSE(rig.am->testAllAchivement);
    EXPECT_EQ(rig.dm->storyPoints, 0);
}

TEST(FlagSetters, ChangeTheFirstAchievementWithThatRuleOnly) {
    test::AchievementRig rig;
    Achievement twin = rig.achievement(E::ListenAllClassicStories);
    // Takes the next free id, which keeps ids equal to positions, as in the rest of the list.
    twin.id = int(rig.dm->achivements.size());
    rig.dm->achivements.push_back(twin);
    // Both references are taken after push_back, since growing the list may move its entries and
    // leave earlier references dangling.
    Achievement& first = rig.achievement(E::ListenAllClassicStories);
    Achievement& second = rig.dm->achivements.back();

    rig.dm->SetIsAchievedToTrueForAchivement(E::ListenAllClassicStories);
    EXPECT_TRUE(first.isAchieved);
    EXPECT_FALSE(second.isAchieved);
    rig.dm->SetIsNotAchievedToTrueForAchivement(E::ListenAllClassicStories);
    EXPECT_FALSE(first.isAchieved);

    // isAchieved was cleared just above, so this also proves that unlocking sets achieved along
    // with unlocked.
    rig.dm->SetIsUnlockedToTrueForAchivement(E::ListenAllClassicStories);
    EXPECT_TRUE(first.isAchieved && first.isUnlocked);
    EXPECT_FALSE(second.isAchieved || second.isUnlocked);
    EXPECT_TRUE(rig.am->AchivementData.listenAllClassicStoriesUnlocked);
    // Setting a stored flag is not a claim: nothing else moves and nothing is written.
    EXPECT_EQ(rig.am->AchivementData.latestAchivementUnlocked, E::None);
    // An empty text, not a missing file, is the state before the first claim.
    EXPECT_EQ(rig.fileBytes(), "");
}

TEST(FlagSetters, AchievementsWithoutAStoredFlagOnlyChangeTheList) {
    test::AchievementRig rig;
    Achievement listenStory;
    listenStory.id = int(rig.dm->achivements.size());
    listenStory.achievemenEnum = E::ListenStory;
    // The entry must be in the list for the setter to find it. The rule has no field in the stored
    // record, so that record stays equal to a default one.
    rig.dm->achivements.push_back(listenStory);
    rig.dm->SetIsUnlockedToTrueForAchivement(E::ListenStory);
    EXPECT_TRUE(rig.dm->achivements.back().isUnlocked);
    EXPECT_EQ(rig.am->AchivementData, AchievementData{});
}

// The services hear of a claim through the hook the app wires, once the file holds it; a
// refused claim tells nobody.
TEST(Claim, ServicesHearOfEachClaimAfterItIsStored) {
    test::AchievementRig rig;
    EXPECT_TRUE(rig.am->onAchievementClaimed) << "the services manager wires the hook at start";
    std::vector<E> heard;
    std::vector<bool> storedWhenHeard;
    // Replaces the hook wired at start, so from here on the claims reach this lambda and not the
    // services. It captures the two vectors by reference, and they outlive the claims below.
    rig.am->onAchievementClaimed = [&](E which) {
        heard.push_back(which);
        // Reads the file from inside the hook, the only moment that can show whether writing came
        // before telling. A missing file counts as empty text and gives false.
        AchievementData stored = parseAchievementText(rig.fileBytes().value_or("")).data;
        storedWhenHeard.push_back(stored.latestAchivementUnlocked == which);
    };
    Achievement stray;
    stray.achievemenEnum = E::ListenStory;
    // The refused claim goes first: if it called the hook, ListenStory would stand at the front of
    // `heard`.
    rig.am->ActivateAchivement(stray);
    rig.dm->storyPoints = 12;
    rig.am->CheckForSolvedAchievements();
    // The two claims cost 10 and 1, so 12 drops cover both: 12 - 10 = 2, then 2 - 1 = 1. Both were
    // marked achieved by the single evaluation above.
    rig.am->ActivateAchivement(rig.achievement(E::UnlockWith10Drop));
    rig.am->ActivateAchivement(rig.achievement(E::UnlockWith1Drop));
    EXPECT_EQ(heard, (std::vector<E>{E::UnlockWith10Drop, E::UnlockWith1Drop}));
    EXPECT_EQ(storedWhenHeard, (std::vector<bool>{true, true}));
}
