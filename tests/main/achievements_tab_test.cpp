/*
 * Drives the achievements tab of the main screen through app commands and taps, and checks what
 * the player would see: counters, meters, badges and the panels after a claim. Each test builds a
 * MainScreen, often with a function that adjusts the data, and then compares the interface with
 * that same data. Where a test changes the data on a running screen, it calls
 * InitializeAchievementElements to bring the tab up to date. The tile of an achievement has the
 * same index as its entry in achivements, which is why the tests look up the index first.
 */
#include "main_fixture.h"

using namespace bk;
using namespace bk::test;

namespace {
// Unlocks the first `unlocked` achievements and marks the next ones achieved (listen-count
// rules, which the re-evaluation leaves alone).
void Claimed(DataManager& d, int unlocked) {
    // Both flags are written for every entry, whatever they were before: with unlocked = 5,
    // entries 0 to 4 are true in both and all later ones are false in both.
    for (int k = 0; k < static_cast<int>(d.achivements.size()); ++k) {
        d.achivements[k].isUnlocked = k < unlocked;
        d.achivements[k].isAchieved = k < unlocked;
    }
}

int IndexOf(DataManager& d, AchievementEnums e) {
    for (std::size_t k = 0; k < d.achivements.size(); ++k) {
        if (d.achivements[k].achievemenEnum == e) return static_cast<int>(k);
    }
    // Callers must check for -1 before they use the result as an index.
    return -1;
}

// -1 lies outside the range of a real fill, so a missing element or image fails the comparison
// instead of passing for an empty bar, which is 0.
float Fill(Element* e) { return e && e->image ? e->image->fill : -1; }
}  // namespace

TEST(MainAchievements, HeaderBadgeStatisticsAndTheBarRisingByAHundredthPerFrame) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    DataManager& d = *m.data;
    int n = static_cast<int>(d.achivements.size());
    Claimed(d, 5);
    // Two more achieved but not claimed: they count in the badge from this refresh on.
    int extra = 0;
    // The search begins after the five claimed entries, so the two picked here are achieved but
    // still locked. The badge check below expects exactly these two.
    for (int k = 5; k < n && extra < 2; ++k) {
        if (d.achivements[k].achievemenEnum <= AchievementEnums::Listen1000Stories) continue;
        d.achivements[k].isAchieved = true;
        ++extra;
    }
    m.app.run("call MainPanel.InitializeAchievementElements");
    // The fraction counts claimed entries only: the two extra ones leave it at 5 and show up in
    // the badge instead.
    std::string fraction = "5 / " + std::to_string(n);
    EXPECT_EQ(m.text(m.panel->achivementTab->get("Text")), fraction);
    EXPECT_EQ(m.text(m.panel->boxStatistics->get("Txt_NumberOfItemsUnlocked")), "Otključani predmeti: " + fraction);
    EXPECT_TRUE(m.panel->newItemUnlockalbeLent->activeSelf());
    EXPECT_EQ(m.text(m.panel->newStoryTabCounter[7]->get("Text")), "2");

    // Let the first-showing bars finish, then watch a fresh one.
    m.app.run("frames 120");
    Element* bar = m.panel->boxStatistics->get("LoadBar/Image");
    m.app.run("call MainPanel.FillAchivementLoadingBar 0.13");
    std::vector<float> seen;
    for (int f = 0; f < 16; ++f) {
        // The fill is read before the frame runs, so seen[f] is the value after f frames: 0 at the
        // start, 0.13 after 13 frames, and still 0.13 after 15, without overshooting.
        seen.push_back(Fill(bar));
        m.app.run("frames 1");
    }
    // The routine wrote 0 when started; each frame adds 0.01 up to the target.
    EXPECT_FLOAT_EQ(seen[0], 0.0f);
    EXPECT_NEAR(seen[1], 0.01f, 1e-6);
    EXPECT_NEAR(seen[13], 0.13f, 1e-6);
    EXPECT_NEAR(seen[15], 0.13f, 1e-6);
}

TEST(MainAchievements, MetersAndCountersFollowTheProgressTable) {
    MainScreen m([](DataManager& d) { d.storyPoints = 4; });
    ASSERT_TRUE(m.ready());
    int k10 = IndexOf(*m.data, AchievementEnums::UnlockWith10Drop);
    ASSERT_GE(k10, 0);
    EXPECT_EQ(m.text(m.tile(7, k10, "LockedAchievement/Counter")), "4 / 10");
    // 4 of the 10 drops give a fill of 0.4. Until the goal is reached the button is disabled and
    // faded to alpha 90.
    EXPECT_NEAR(Fill(m.tile(7, k10, "LockedAchievement/MeterBar/MeterBarFull")), 0.4f, 1e-6);
    EXPECT_FALSE(m.tile(7, k10, "LockedAchievement/Button")->button->interactable);
    EXPECT_EQ(m.tile(7, k10, "LockedAchievement/Button")->image->color.a, 90);

    // 25 is above the goal on purpose: the counter must stop at 10 / 10 and the fill at 1.
    m.data->storyPoints = 25;
    m.app.run("call MainPanel.InitializeAchievementElements");
    EXPECT_EQ(m.text(m.tile(7, k10, "LockedAchievement/Counter")), "10 / 10");
    EXPECT_FLOAT_EQ(Fill(m.tile(7, k10, "LockedAchievement/MeterBar/MeterBarFull")), 1.0f);
    Element* button = m.tile(7, k10, "LockedAchievement/Button");
    EXPECT_TRUE(button->button->interactable);
    EXPECT_EQ(button->image->color, (Color{250, 19, 132, 255}));
    EXPECT_TRUE(button->animator->get("isAchieved"));
}

TEST(MainAchievements, ClaimingADropAchievementLowersTheDropsAtOnce) {
    MainScreen m([](DataManager& d) { d.storyPoints = 12; });
    ASSERT_TRUE(m.ready());
    int k = IndexOf(*m.data, AchievementEnums::UnlockWith10Drop);
    ASSERT_GE(k, 0);
    // A reference, not a copy, so the checks after the tap see the state that the claim has
    // changed.
    const Achievement& a = m.data->achivements[k];
    ASSERT_TRUE(a.isAchieved);
    m.app.run("call MainPanel.TabButton7Clicked");
    EXPECT_EQ(m.tap("MainPanel.childrenObjectsInSv7[" + std::to_string(k) + "]/LockedAchievement/Button"), "");
    // The price is taken from the entry and counts only if the achievement is paid for with drops.
    // With a price of 10, 2 of the 12 drops remain.
    int left = 12 - (a.isUnlockedWithDrop ? a.dropsRequiredToUnlock : 0);
    EXPECT_EQ(m.data->storyPoints, left);
    EXPECT_EQ(m.text(m.panel->storyPointsCounter), std::to_string(left));
    EXPECT_TRUE(a.isUnlocked);
    EXPECT_TRUE(m.panel->achivementPanel->activeSelf());
    EXPECT_TRUE(m.panel->achivementPanel->get("Holder")->activeSelf());
    EXPECT_EQ(m.text(m.panel->achivementPanel->get("Holder/Txt_ItemName")), a.itemName);
    EXPECT_TRUE(m.tile(7, k, "UnlockedAchievement")->activeSelf());
    EXPECT_FALSE(m.tile(7, k, "LockedAchievement")->activeSelf());
    EXPECT_TRUE(m.panel->boxLatestCatch->activeSelf());
    EXPECT_EQ(m.text(m.panel->boxLatestCatch->get("Txt_ItemName")), a.itemName);
}

// The girl's and the boy's final texts, from the last claim.
TEST(MainAchievements, TheLastClaimUncoversTheHiddenStoriesAndShowsTheFinalBox) {
    // One row per gender: the same claim has to produce different wording, title and character
    // picture.
    struct Case { int gender; const char* became; const char* title; const char* character; };
    const Case cases[] = {{1, "Postala si", "Vilenjakinja priča", "Sprites/elf"},
                          {0, "Postao si", "Čarobnjak priča", "Sprites/wizard"}};
    for (const Case& c : cases) {
        MainScreen m([&](DataManager& d) {
            d.profiles.at(d.activeProfileIndex).genderType = c.gender;
            // Hidden before the claim, so that the lock on tile 1 of tab 1 is seen to disappear
            // because of it.
            d.storyTracksWorldStories[1]->isStoryHidden = true;
        });
        ASSERT_TRUE(m.ready());
        DataManager& d = *m.data;
        int last = IndexOf(d, AchievementEnums::ListenAllWorldStories);
        ASSERT_GE(last, 0);
        // Everything is claimed except one entry, which stays achieved but locked. Claiming it
        // therefore completes the set, which is what brings up the final box.
        for (auto& a : d.achivements) a.isUnlocked = a.isAchieved = true;
        d.achivements[last].isUnlocked = false;
        EXPECT_TRUE(m.tile(1, 1, "HiddenLock")->activeSelf());

        // The order matters: the first call chooses the achievement and the second unlocks the
        // chosen one.
        m.app.run("call MainPanel.ReturnAchievementButtonIndex " + std::to_string(last));
        m.app.run("call MainPanel.UnlockAchievementPanel");
        Element* all = m.panel->achivementPanel->get("Holder_UnlockedAll");
        EXPECT_TRUE(all->activeSelf());
        EXPECT_FALSE(m.panel->achivementPanel->get("Holder")->activeSelf());
        EXPECT_EQ(m.text(all->get("Text")), c.became);
        EXPECT_EQ(m.text(all->get("Txt_ItemName")), c.title);
        EXPECT_EQ(m.text(m.panel->boxUnlockedAll->get("Text_YouBecame")), c.became);
        EXPECT_EQ(m.picture(m.panel->imageCharacter), c.character);
        // The final box takes the place of the statistics and the latest catch, so the three are
        // checked together.
        EXPECT_TRUE(m.panel->boxUnlockedAll->activeSelf());
        EXPECT_FALSE(m.panel->boxStatistics->activeSelf());
        EXPECT_FALSE(m.panel->boxLatestCatch->activeSelf());
        EXPECT_FALSE(m.tile(1, 1, "HiddenLock")->activeSelf());
        EXPECT_NE(m.text(m.panel->textUnlockedAll).find("<b>prenosi priče drugima"), std::string::npos);
    }
}

TEST(MainAchievements, HiddenStoryFromTheFinalPanelOpensClassicEighteen) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    // Index 18 is read below, so the list needs at least 19 stories.
    ASSERT_GT(m.data->storyTracksClassicStories.size(), 18u);
    // The panel is opened by hand, since otherwise the check that it has closed would pass without
    // the call doing anything.
    m.panel->achivementPanel->setActive(true);
    m.app.run("call MainPanel.OnClickGoToHiddenStory");
    EXPECT_EQ(m.data->selectedStoryType, StoryTypesEnum::ClassicStories);
    EXPECT_EQ(m.data->selectedStoryId, 18);
    // The order id is compared with the story's own entry, because it need not equal the index 18.
    EXPECT_EQ(m.data->storyOrderId, m.data->storyTracksClassicStories[18]->orderId);
    EXPECT_FALSE(m.panel->achivementPanel->activeSelf());
    EXPECT_TRUE(m.data->storyTracksClassicStories[18]->isClickedOnOnce);
}
