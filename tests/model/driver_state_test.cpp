// The central state through the automation driver, in the whole app over the test pack.

#include <gtest/gtest.h>

#include "support/app_fixture.h"

using bk::Json;
using bk::test::AppFixture;

TEST(StateDriver, FieldsAreVisibleAndSettable) {
    AppFixture app;
    EXPECT_EQ(app.query("state DataManager.storyPoints"), 0);
    EXPECT_EQ(app.query("state DataManager.isAutoplayingOn"), true);
    EXPECT_EQ(app.query("state DataManager.lullabyType"), 1);
    EXPECT_EQ(app.query("state DataManager.selectedStoryType"), 0);
    EXPECT_EQ(app.query("state DataManager.showRatingPanel"), 15);
    EXPECT_TRUE(app.query("state DataManager.storyTracksClassicStories.0").contains("timeStoryListened"));
    EXPECT_TRUE(app.query("state DataManager.profiles.0").contains("eyeColorIndex"));
    EXPECT_TRUE(app.query("state DataManager.achivements.0").contains("achievemenEnum"));
    EXPECT_TRUE(app.query("state DataManager.books").is_array());
    EXPECT_EQ(app.run("set DataManager.storyTracksClassicStories.1.timeStoryListened 3"), "");
    EXPECT_EQ(app.query("state DataManager.storyTracksClassicStories.1.timeStoryListened"), 3);
}

TEST(StateDriver, OperationsWithOutResultsAndRecordArguments) {
    AppFixture app;
    app.run("set DataManager.storyTracksClassicStories.1.timeStoryListened 4");
    EXPECT_EQ(app.query("call DataManager.GetTotalListenNumberPerCategory 0"), Json::parse("[4,4]"));
    Json every = app.query("call DataManager.IsEveryStoryInCategoryListened 0");
    ASSERT_TRUE(every.is_array());
    EXPECT_EQ(every.size(), 3u);
    EXPECT_EQ(every[1], 1);
    EXPECT_EQ(app.query("call DataManager.GetStoryTypeName 7"), "Grčki mitovi");
    EXPECT_EQ(app.run("call DataManager.AddStoryTrackToFavorites DataManager.storyTracksClassicStories.1"), "");
    EXPECT_EQ(app.query("call DataManager.GetNumberOfStoriesInStoryType 5"), 1);
    EXPECT_EQ(app.query("call DataManager.GetStoryTrackObjectById 0 5")["id"], 1);
    EXPECT_TRUE(app.query("call DataManager.GetStoryTrackObjectById 0 6").is_null());
    EXPECT_EQ(app.run("call PlayerPrefsManager.SetLullaby 3"), "");
    EXPECT_EQ(app.query("call PlayerPrefsManager.GetLullaby"), 3);
    EXPECT_EQ(app.query("state Platform.prefs")["lullabyChoosen"], 3);
}

TEST(StateDriver, FreshStartWritesTheStoryStateFilesAfterFourSeconds) {
    AppFixture app;
    auto exists = [&](const char* f) { return std::filesystem::exists(app.dataDir() / f); };
    app.run("wait 3.8");
    EXPECT_FALSE(exists("classicStoriesXml.xml"));
    app.run("wait 0.4");
    for (const char* f : {"classicStoriesXml.xml", "worldStoriesXml.xml", "originalStoriesXml.xml",
                          "youngestStoriesXml.xml", "personalizedStoriesXml.xml", "bibleStoriesXml.xml",
                          "greekStoriesXml.xml"})
        EXPECT_TRUE(exists(f)) << f;
    EXPECT_FALSE(exists("profilesList.xml"));
    EXPECT_FALSE(exists("globalFavoriteList.xml"));
}
