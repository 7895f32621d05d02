/*
 * Checks how the main screen turns story, book and profile data into tiles, badges, covers and
 * tabs. Most tests prepare the data in the function handed to MainScreen, which runs before the
 * first showing, then compare tiles with that data. Later changes to the data reach the tiles at
 * the next showing, so tests call showAgain before they look again. A list, its tab and its tiles
 * share one index, for example 1 for the world stories.
 */
#include "main_fixture.h"

using namespace bk;
using namespace bk::test;

namespace {
// Returns a reference, so changes made through it land in the app's own data.
std::vector<StoryTrackPtr>& World(DataManager& d) { return d.storyTracksWorldStories; }

// Clears both flags on the whole list first, so the badge count depends on the given ids and not
// on the shipped data. The ids are used as positions and must lie within the list.
void OnlyTheseAreNew(DataManager& d, std::initializer_list<int> ids) {
    for (auto& s : World(d)) {
        s->isNewStory = false;
        s->isClickedOnOnce = false;
    }
    for (int id : ids) World(d)[id]->isNewStory = true;
}
}  // namespace

// A story counts while it is new and not yet opened. Three such stories give 3, opening one gives
// 2, and at zero the badge is hidden instead of showing 0.
TEST(MainLists, TabBadgeCountsNewUnopenedStoriesAndFallsAsTheyAreOpened) {
    MainScreen m([](DataManager& d) { OnlyTheseAreNew(d, {0, 1, 2}); });
    ASSERT_TRUE(m.ready());
    Element* badge = m.panel->newStoryTabCounter[1];
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(m.text(badge->get("Text")), "3");
    EXPECT_TRUE(m.tile(1, 1, "Button/ImageHolder/NewStory")->activeSelf());

    m.app.run("call MainPanel.TabButton1Clicked");
    m.tap("MainPanel.childrenObjectsInSv1[1]/Button");
    EXPECT_TRUE(m.data->storyTracksWorldStories[1]->isClickedOnOnce);
    // The count is worked out again when the screen is shown, so the opened story drops out here.
    m.showAgain();
    EXPECT_EQ(m.text(badge->get("Text")), "2");
    EXPECT_FALSE(m.tile(1, 1, "Button/ImageHolder/NewStory")->activeSelf());

    m.data->storyTracksWorldStories[0]->isClickedOnOnce = true;
    m.data->storyTracksWorldStories[2]->isClickedOnOnce = true;
    m.showAgain();
    EXPECT_FALSE(badge->activeSelf());
}

TEST(MainLists, AgeBadgeShowsTheMinimumAgeOnlyWhenTheFlagIsSet) {
    MainScreen m([](DataManager& d) {
        World(d)[0]->isAgeAppropriate = true;
        World(d)[0]->ageMinForListening = 7;
        // The age of 9 is set on purpose: with the flag off it must not bring up a badge.
        World(d)[1]->isAgeAppropriate = false;
        World(d)[1]->ageMinForListening = 9;
    });
    ASSERT_TRUE(m.ready());
    EXPECT_TRUE(m.tile(1, 0, "Button/ImageHolder/AgeAppropriate")->activeSelf());
    EXPECT_EQ(m.text(m.tile(1, 0, "Button/ImageHolder/AgeAppropriate/Text")), "7+");
    EXPECT_FALSE(m.tile(1, 1, "Button/ImageHolder/AgeAppropriate")->activeSelf());
}

TEST(MainLists, HiddenCoverSendsToTheAchievementsTabAndKeepsTheCategory) {
    MainScreen m([](DataManager& d) { World(d)[2]->isStoryHidden = true; });
    ASSERT_TRUE(m.ready());
    Element* cover = m.tile(1, 2, "HiddenLock");
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_FALSE(m.tile(1, 0, "HiddenLock")->activeSelf());

    m.app.run("call MainPanel.TabButton1Clicked");
    // The button on the cover leads to tab 7 but leaves the selected category at the world
    // stories. The story stays hidden and covered, since the tap unlocks nothing.
    EXPECT_EQ(m.tap("MainPanel.childrenObjectsInSv1[2]/HiddenLock/ImageHolder/Button"), "");
    EXPECT_EQ(m.data->selectedStoryType, StoryTypesEnum::WorldStories);
    EXPECT_TRUE(m.panel->scrollView[7]->activeSelf());
    EXPECT_FALSE(m.panel->scrollView[1]->activeSelf());
    EXPECT_TRUE(m.panel->tabButtonUnderbar[7]->activeSelf());
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_TRUE(m.data->storyTracksWorldStories[2]->isStoryHidden);
}

// Moves run one after another from the arrangement of that moment, so an unsorted list
// settles only after the second refresh.
TEST(MainLists, TilesArePlacedByOrderIdOneMoveAfterAnother) {
    MainScreen m([](DataManager& d) {
        auto& s = d.storyTracksWorldStories;
        // Cut to three and extended with a copy of the first story, so the list has exactly four
        // tiles whatever the data holds. The copy is a separate object, and its new id and orderId
        // do not touch the original.
        s.resize(3);
        s.push_back(std::make_shared<StoryTrack>(*s[0]));
        s[3]->id = 3;
        int order[] = {2, 3, 1, 0};
        // Tile 0 goes to place 2, then 1 to 3, 2 to 1 and 3 to 0. From 0 1 2 3 this gives 1 2 0 3,
        // then 2 0 3 1, then 0 2 3 1 and at last 3 0 2 1, which is not yet sorted.
        for (int k = 0; k < 4; ++k) s[k]->orderId = order[k];
    });
    ASSERT_TRUE(m.ready());
    auto childOrder = [&] {
        std::vector<int> out;
        Element* content = m.panel->svContentObject[1];
        for (std::size_t i = 0; i < content->childCount(); ++i) {
            Element* c = content->child(i);
            auto& tiles = m.panel->childrenObjectsInSv[1];
            auto it = std::find(tiles.begin(), tiles.end(), c);
            // Content also holds a child that is not a tile. It is reported as -1 and must stay
            // last.
            out.push_back(it == tiles.end() ? -1 : static_cast<int>(it - tiles.begin()));
        }
        return out;
    };
    // The first showing already refreshed once.
    EXPECT_EQ(childOrder(), (std::vector<int>{3, 0, 2, 1, -1}));
    // Starting from 3 0 2 1, moving tile 0 to place 2 gives 3 2 0 1, and the other three are then
    // already in place.
    m.showAgain();
    EXPECT_EQ(childOrder(), (std::vector<int>{3, 2, 0, 1, -1}));
    // A sorted list must come through a further refresh unchanged.
    m.showAgain();
    EXPECT_EQ(childOrder(), (std::vector<int>{3, 2, 0, 1, -1}));
}

TEST(MainLists, Tab7LeavesTheCategoryAndOtherTabsSetTheirs) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    struct Case { int tab; StoryTypesEnum expected; };
    // The order of the rows matters: tab 7 follows tab 1, so the category it must leave alone is
    // the world stories.
    const Case cases[] = {{1, StoryTypesEnum::WorldStories}, {7, StoryTypesEnum::WorldStories},
                          {4, StoryTypesEnum::PersonalisedStories}, {5, StoryTypesEnum::YoungestStories},
                          {3, StoryTypesEnum::FavoriteStories}, {6, StoryTypesEnum::Books},
                          {8, StoryTypesEnum::BibleStories}, {9, StoryTypesEnum::GreekStories},
                          {0, StoryTypesEnum::ClassicStories}};
    for (const Case& c : cases) {
        m.app.run("call MainPanel.TabButton" + std::to_string(c.tab) + "Clicked");
        EXPECT_EQ(m.data->selectedStoryType, c.expected) << "tab " << c.tab;
        // Looks at every list and not just the chosen one, so a list left open beside it is
        // caught.
        for (int k = 0; k < MainPanel::kLists; ++k) {
            EXPECT_EQ(m.panel->scrollView[k]->activeSelf(), k == c.tab) << "tab " << c.tab << " list " << k;
        }
    }
}

TEST(MainLists, GenderCoverFollowsTheActiveChild) {
    MainScreen m([](DataManager& d) { d.profiles.at(d.activeProfileIndex).genderType = 1; });
    ASSERT_TRUE(m.ready());
    auto& stories = m.data->storyTracksPersonalizedStories;
    ASSERT_GE(stories.size(), 2u);
    // Finds which of the first two tiles is the boys' story, taking the other to be the girls'. If
    // story 0 has type 0, boys is 0 and the girls' tile is 1.
    int boys = stories[0]->personalizedGenderType == 0 ? 0 : 1;
    EXPECT_TRUE(m.tile(4, boys, "GenderLock")->activeSelf());
    EXPECT_FALSE(m.tile(4, 1 - boys, "GenderLock")->activeSelf());
    // The label belongs to the story and the cover to the child, so a change of child moves the
    // cover and leaves the labels.
    EXPECT_EQ(m.text(m.tile(4, boys, "Button/ImageHolder/GenderBox/Text")), "DEČKI");
    EXPECT_EQ(m.text(m.tile(4, 1 - boys, "Button/ImageHolder/GenderBox/Text")), "CURE");
    EXPECT_EQ(m.panel->personalizedPanelNameButton->image->color, (Color{255, 106, 181, 255}));

    m.data->profiles.at(m.data->activeProfileIndex).genderType = 0;
    m.showAgain();
    EXPECT_FALSE(m.tile(4, boys, "GenderLock")->activeSelf());
    EXPECT_TRUE(m.tile(4, 1 - boys, "GenderLock")->activeSelf());
    EXPECT_EQ(m.panel->personalizedPanelNameButton->image->color, (Color{39, 139, 255, 255}));
}

TEST(MainLists, BookTilesShowPersonalisedAndPlainBooksAndATapKeepsTheOrderId) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    ASSERT_GE(m.data->books.size(), 2u);
    for (std::size_t k = 0; k < m.data->books.size(); ++k) {
        const Book& b = m.data->books[k];
        Element* button = m.tile(6, static_cast<int>(k), "Holder/Button");
        EXPECT_EQ(m.text(m.tile(6, k, "Holder/Title")), b.title);
        EXPECT_EQ(m.tile(6, k, "Holder/PersonalizedLent")->activeSelf(), b.isBookPersonalized);
        EXPECT_EQ(m.text(m.tile(6, k, "Holder/Button/Text")),
                  b.isBookPersonalized ? "PERSONALIZIRAJ I NARUČI" : "NARUČI");
        // The longer label of a personalised book needs the wider button; the height is the same
        // for both.
        EXPECT_FLOAT_EQ(button->rect->w, b.isBookPersonalized ? 950 : 760);
        EXPECT_FLOAT_EQ(button->rect->h, 210);
        if (b.isBookPersonalized) {
            bool girls = b.personalizedGenderType != 0;
            EXPECT_EQ(m.text(m.tile(6, k, "Holder/PersonalizedLent/GenderBox/Text")), girls ? "CURE" : "DEČKI");
        }
    }
    // A marker value: tapping a book changes the selected id to 1 but must leave this as it was,
    // whereas a story tile writes its own orderId here.
    m.data->storyOrderId = 5;
    m.app.run("call MainPanel.TabButton6Clicked");
    m.tap("MainPanel.childrenObjectsInSv6[1]/Holder/Button");
    EXPECT_EQ(m.data->selectedStoryId, 1);
    EXPECT_EQ(m.data->storyOrderId, 5);
}

// Tiles are compared as elements, so one that was rebuilt fails even with the same content. The
// child counts catch extra tiles left beside the old ones.
TEST(MainLists, SecondShowingRefreshesTheSameTilesWithoutRebuilding) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    auto before = m.panel->childrenObjectsInSv;
    std::vector<std::size_t> counts;
    for (int k = 0; k < MainPanel::kLists; ++k) counts.push_back(m.panel->svContentObject[k]->childCount());
    m.showAgain();
    m.app.run("frames 2");
    for (int k = 0; k < MainPanel::kLists; ++k) {
        // The favourites are left out because that list is disposed and rebuilt.
        if (k == MainPanel::kFavoritesList) continue;
        EXPECT_EQ(m.panel->childrenObjectsInSv[k], before[k]) << "list " << k;
        EXPECT_EQ(m.panel->svContentObject[k]->childCount(), counts[k]) << "list " << k;
    }
}

TEST(MainLists, ATileTapRecordsTheStoryAndOpensIt) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    m.app.run("call MainPanel.TabButton2Clicked");
    m.tap("MainPanel.childrenObjectsInSv2[1]/Button");
    EXPECT_EQ(m.data->selectedStoryType, StoryTypesEnum::OriginalStories);
    EXPECT_EQ(m.data->selectedStoryId, 1);
    EXPECT_EQ(m.data->storyOrderId, m.data->storyTracksOriginalStories[1]->orderId);
    EXPECT_TRUE(m.data->storyTracksOriginalStories[1]->isClickedOnOnce);
    // The story screen may be absent, and the switch of screens is checked just when there is one.
    if (m.panel->_storyPanel) {
        EXPECT_TRUE(m.panel->_storyPanel->activeSelf());
        EXPECT_FALSE(m.panel->element().activeSelf());
    }
}
