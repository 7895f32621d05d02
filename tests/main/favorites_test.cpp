/*
 * Drives the favourites of the main screen through hearts, reordering, tile labels and the
 * play-all button. A heart tapped on another list changes the stored favourites and empties list
 * 3, whose tiles come back a moment later, so the tests run a frame before they read them. Results
 * are read from two sides, the tiles of list 3 and the saved XML, and both must agree in content
 * and order.
 */
#include <fstream>
#include <sstream>

#include "main_fixture.h"

using namespace bk;
using namespace bk::test;

namespace {
// Reads the file afresh on each call, so it sees the latest save. A file that cannot be opened
// gives an empty string, in which no search finds anything.
std::string FavoritesFile(MainScreen& m) {
    std::ifstream in(m.app.dataDir() / "globalFavoriteList.xml");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Opens the list's tab first so that the tapped tile is on the visible list. The heart is a
// toggle: a second call for the same tile takes the story out again.
void Heart(MainScreen& m, int list, int k) {
    m.app.run("call MainPanel.TabButton" + std::to_string(list) + "Clicked");
    m.tap("MainPanel.childrenObjectsInSv" + std::to_string(list) + "[" + std::to_string(k) +
          "]/Button/ImageHolder/Hearth");
}

// Titles come in tile order, so comparing the result with a vector checks the order as well as the
// content.
std::vector<std::string> FavoriteTitles(MainScreen& m) {
    std::vector<std::string> out;
    for (Element* t : m.panel->childrenObjectsInSv[3]) out.push_back(m.text(t->get("Title")));
    return out;
}
}  // namespace

TEST(MainFavorites, HeartAddsAClassicStoryAndTheRebuildFollowsAHundredthLater) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    m.app.run("frames 2");
    ASSERT_TRUE(m.panel->childrenObjectsInSv[3].empty());
    EXPECT_TRUE(m.panel->favoriteInfoObjectsHolder->activeSelf());
    EXPECT_FALSE(m.panel->button_allFavorite->button->interactable);

    const StoryTrack& s = *m.data->storyTracksClassicStories[2];
    Heart(m, 0, 2);
    EXPECT_EQ(m.picture(m.tile(0, 2, "Button/ImageHolder/Hearth/Icon")), "Sprites/heart_full");
    EXPECT_TRUE(m.tile(0, 2, "Button/ImageHolder/AddedToFavorites")->activeSelf());
    EXPECT_TRUE(s.isClickedOnOnce);
    // Disposed at once, rebuilt 0.01 s later.
    EXPECT_TRUE(m.panel->childrenObjectsInSv[3].empty());
    m.app.run("frames 1");
    ASSERT_EQ(m.panel->childrenObjectsInSv[3].size(), 1u);
    EXPECT_EQ(FavoriteTitles(m), (std::vector<std::string>{s.storyName}));
    EXPECT_FALSE(m.panel->favoriteInfoObjectsHolder->activeSelf());
    EXPECT_TRUE(m.panel->button_allFavorite->button->interactable);
    EXPECT_NE(FavoritesFile(m).find("<StoryId>2</StoryId>"), std::string::npos) << FavoritesFile(m);

    // The same heart again undoes everything the first tap did, in the tile, the data and the
    // file.
    Heart(m, 0, 2);
    EXPECT_EQ(m.picture(m.tile(0, 2, "Button/ImageHolder/Hearth/Icon")), "Sprites/heart_empty");
    m.app.run("frames 1");
    EXPECT_TRUE(m.panel->childrenObjectsInSv[3].empty());
    EXPECT_TRUE(m.data->storyTracksFavoriteStories.empty());
    EXPECT_EQ(FavoritesFile(m).find("<StoryId>2</StoryId>"), std::string::npos) << FavoritesFile(m);
}

TEST(MainFavorites, UpAndDownReorderAndTheEndArrowsAreWhiteAndUnusable) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    // Three hearts before a single frame still give three tiles, one for each story, in the order
    // of the taps.
    for (int k : {0, 1, 2}) Heart(m, 0, k);
    m.app.run("frames 1");
    std::string a = m.data->storyTracksClassicStories[0]->storyName;
    std::string b = m.data->storyTracksClassicStories[1]->storyName;
    std::string c = m.data->storyTracksClassicStories[2]->storyName;
    ASSERT_EQ(FavoriteTitles(m), (std::vector<std::string>{a, b, c}));

    m.app.run("call MainPanel.TabButton3Clicked");
    // Up swaps the middle tile with the one above, a b c to b a c; Down on the new middle tile
    // then gives b c a. Unlike a heart, a move shows without waiting a frame.
    m.tap("MainPanel.childrenObjectsInSv3[1]/UpButton");
    EXPECT_EQ(FavoriteTitles(m), (std::vector<std::string>{b, a, c}));
    m.tap("MainPanel.childrenObjectsInSv3[1]/DownButton");
    EXPECT_EQ(FavoriteTitles(m), (std::vector<std::string>{b, c, a}));

    Element* firstUp = m.tile(3, 0, "UpButton");
    EXPECT_EQ(m.picture(firstUp->get("Image")), "Sprites/arrow_up_white");
    EXPECT_FALSE(firstUp->button->interactable);
    EXPECT_EQ(m.picture(m.tile(3, 1, "UpButton/Image")), "Sprites/arrow_up_dark");
    EXPECT_EQ(m.picture(m.tile(3, 2, "DownButton/Image")), "Sprites/arrow_down_white");
    EXPECT_FALSE(m.tile(3, 2, "DownButton")->button->interactable);
    // A disabled arrow answers the tap with an error, so the order cannot change through it.
    EXPECT_NE(m.tap("MainPanel.childrenObjectsInSv3[0]/UpButton").find("error"), std::string::npos);

    // The order is in the file.
    std::string file = FavoritesFile(m);
    // The titles b, c, a belong to the ids 1, 2, 0, so the ids must stand in that sequence in the
    // text.
    EXPECT_LT(file.find("<StoryId>1</StoryId>"), file.find("<StoryId>2</StoryId>"));
    EXPECT_LT(file.find("<StoryId>2</StoryId>"), file.find("<StoryId>0</StoryId>"));
}

TEST(MainFavorites, OrdinaryFavouriteShowsItsCategoryInCapitals) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    Heart(m, 0, 0);
    m.app.run("frames 1");
    ASSERT_EQ(m.panel->childrenObjectsInSv[3].size(), 1u);
    EXPECT_EQ(m.text(m.tile(3, 0, "Text_Standard")), "KLASIČNE");
    EXPECT_TRUE(m.tile(3, 0, "Text_Standard")->activeSelf());
    EXPECT_FALSE(m.tile(3, 0, "NameBox")->activeSelf());
}

TEST(MainFavorites, PersonalisedFavouriteShowsTheChildsNameInTheChildsColour) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    m.app.run("wait 1");  // the personalised stories belong to the active child by now
    Heart(m, 4, 0);
    m.app.run("frames 1");
    ASSERT_EQ(m.panel->childrenObjectsInSv[3].size(), 1u);
    EXPECT_TRUE(m.tile(3, 0, "NameBox")->activeSelf());
    EXPECT_FALSE(m.tile(3, 0, "Text_Standard")->activeSelf());
    EXPECT_FALSE(m.text(m.tile(3, 0, "NameBox/Text")).empty());
    Color c = m.tile(3, 0, "NameBox")->image->color;
    // Either colour is accepted because the test does not set the active child's gender.
    EXPECT_TRUE(c == (Color{255, 106, 181, 255}) || c == (Color{39, 139, 255, 255}));
}

TEST(MainFavorites, PlayAllDoesNothingWithoutFavouritesAndStartsTheRunWithThem) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    m.app.run("call MainPanel.OnClickPlayAllFavorites");
    EXPECT_FALSE(m.data->isPlayAllFavorites);
    EXPECT_TRUE(m.panel->element().activeSelf());

    Heart(m, 0, 1);
    m.app.run("frames 1");
    // Any value but 0 would do: it shows that starting the run resets the selection to the first
    // favourite.
    m.data->selectedStoryId = 4;
    m.app.run("call MainPanel.OnClickPlayAllFavorites");
    EXPECT_TRUE(m.data->isPlayAllFavorites);
    EXPECT_EQ(m.data->selectedStoryId, 0);
    EXPECT_TRUE(m.panel->childrenObjectsInSv[3].empty());
}
