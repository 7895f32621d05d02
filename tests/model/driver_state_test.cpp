// The central state through the automation driver, in the whole app over the test pack.

#include <gtest/gtest.h>

#include "support/app_fixture.h"

using bk::Json;
using bk::test::AppFixture;

// Exercises the automation driver as a script would, with text commands against the running app:
// state reads a field by its path, set writes one, and call runs a manager's operation. query
// hands the answer back as JSON, while run gives plain text, empty when an operation without a
// result succeeds. Paths step into lists by index and into records by field name. The tests build
// from single fields through results and record arguments to the files written after start, and
// end with a sweep over the operations and preference keys.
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
    // Gives one story of category 0 four listens; both entries of the total below read 4 because
    // of it.
    app.run("set DataManager.storyTracksClassicStories.1.timeStoryListened 4");
    EXPECT_EQ(app.query("call DataManager.GetTotalListenNumberPerCategory 0"), Json::parse("[4,4]"));
    // An operation with out parameters answers with one array that holds all its values, so its
    // size is part of what a script relies on.
    Json every = app.query("call DataManager.IsEveryStoryInCategoryListened 0");
    ASSERT_TRUE(every.is_array());
    EXPECT_EQ(every.size(), 3u);
    EXPECT_EQ(every[1], 1);
    EXPECT_EQ(app.query("call DataManager.GetStoryTypeName 7"), "Grčki mitovi");
    // A record cannot be typed as a plain value, so the argument is a state path and the driver
    // passes the record found there.
    EXPECT_EQ(app.run("call DataManager.AddStoryTrackToFavorites DataManager.storyTracksClassicStories.1"), "");
    EXPECT_EQ(app.query("call DataManager.GetNumberOfStoriesInStoryType 5"), 1);
    // Finds the favourite added just above, which still carries the id 1 of its source story. The
    // same lookup with 6 finds nothing and answers null instead of an error.
    EXPECT_EQ(app.query("call DataManager.GetStoryTrackObjectById 0 5")["id"], 1);
    EXPECT_TRUE(app.query("call DataManager.GetStoryTrackObjectById 0 6").is_null());
    EXPECT_EQ(app.run("call PlayerPrefsManager.SetLullaby 3"), "");
    EXPECT_EQ(app.query("call PlayerPrefsManager.GetLullaby"), 3);
    // Checks the raw store as well as the getter, since the key is spelled differently from the
    // method names.
    EXPECT_EQ(app.query("state Platform.prefs")["lullabyChoosen"], 3);
}

TEST(StateDriver, FreshStartWritesTheStoryStateFilesAfterFourSeconds) {
    AppFixture app;
    auto exists = [&](const char* f) { return std::filesystem::exists(app.dataDir() / f); };
    // The two waits bracket the four-second mark: nothing at 3.8 seconds, the files present at
    // 4.2.
    app.run("wait 3.8");
    EXPECT_FALSE(exists("classicStoriesXml.xml"));
    app.run("wait 0.4");
    for (const char* f : {"classicStoriesXml.xml", "worldStoriesXml.xml", "originalStoriesXml.xml",
                          "youngestStoriesXml.xml", "personalizedStoriesXml.xml", "bibleStoriesXml.xml",
                          "greekStoriesXml.xml"})
        EXPECT_TRUE(exists(f)) << f;
    // The save after start covers the story lists only; profiles and favourites have not been
    // written at this point.
    EXPECT_FALSE(exists("profilesList.xml"));
    EXPECT_FALSE(exists("globalFavoriteList.xml"));
}

// Every operation of the central state's interfaces answers through `call`, record
// arguments given by state path; none of them is unknown to the driver.
TEST(StateDriver, EveryOperationIsCallable) {
    AppFixture app;
    // Waits past the save that follows the start, so the story files exist before the XML
    // operations below load them.
    app.run("wait 4.1");
    // The calls share one app and run in this order, so each works on the state left by those
    // before it. A profile is added long before DeleteProfile, a favourite is added before one is
    // removed, and each XML save comes before its load. Moving an entry can change what later ones
    // find, including the checks after the loop.
    const char* calls[] = {
        "DataManager.GetStoryTrackObjectById 1 0",
        "DataManager.GetStoryTrackObjectByOrderId 1 7",
        "DataManager.GetNumberOfStoriesInStoryType 8",
        "DataManager.GetStoryTypeName 5",
        "DataManager.GetBook",
        "DataManager.GetLullaby 1",
        "DataManager.GetAchivementByEnum 0",
        "DataManager.GetAchivementById 0",
        "DataManager.IncreaseNumberOfTimesListenedStory 0 6",
        "DataManager.AddNewProfile DataManager.profiles.0",
        "DataManager.SetActiveProfileIndexToPersonalizedStories",
        "DataManager.OnChangeCurrentProfileResetGeneretedAudio",
        "DataManager.CopyPersTitleDataToTemp",
        "DataManager.ReTitleStoriesAccordingProfileName",
        "DataManager.SetDataToFavoriteStories",
        "DataManager.AddStoryTrackToFavorites DataManager.storyTracksBibleStories.0",
        "DataManager.AddStoryTrackToFavoritesForPersonalizedStory DataManager.storyTracksPersonalizedStories.1",
        "DataManager.CheckIfExistFavoritePersInsideFavoriteList 1",
        "DataManager.RemoveStoryTrackFromFavorites 1",
        "DataManager.CorrectProfilePersIndexAfterDelete",
        "DataManager.RemoveAllFavoritesForSpecificProfile",
        "DataManager.ResetFavoritesData",
        "DataManager.GetNextPlayableStoryIndex 0",
        "DataManager.GetPreviousPlayableStoryIndex 0",
        "DataManager.GetAllStoriesTotalListenNumber",
        "DataManager.GetTotalListenNumberPerCategory 7",
        "DataManager.IsEveryStoryInCategoryListened 7",
        "DataManager.IsEveryStoryInPersonalizedCategoryListened 4",
        "DataManager.IsAtLeastOneStoryInCategoryListened 7",
        "DataManager.IsAtLeastOneInEveryCategoryListened 0",
        "DataManager.GetMostListendStory",
        "DataManager.GetNumberOfAchivementsUnlocked",
        "DataManager.AllAchivementsAchived",
        "DataManager.IsNewAchivementUnlockable",
        "DataManager.DeleteProfile",
        "XmlManager.SaveXmlExternal",
        "XmlManager.LoadXmlExternal",
        "XmlManager.SaveXmlProfilesList",
        "XmlManager.LoadXMLProfilesList",
        "XmlManager.SaveXmlFavoriteList",
        "XmlManager.LoadXMLFavoriteList",
    };
    for (const char* c : calls) {
        std::string out = app.run(std::string("call ") + c);
        // rfind with position 0 matches only at the very start: it returns 0 for a text beginning
        // with the prefix and npos otherwise, so a result that merely contains the word still
        // passes.
        EXPECT_NE(out.rfind("error:", 0), 0u) << c << ": " << out;
    }
    // These sizes fix the shape of the answers with several values: four, three and two entries.
    EXPECT_EQ(app.query("call DataManager.IsEveryStoryInPersonalizedCategoryListened 4").size(), 4u);
    EXPECT_EQ(app.query("call DataManager.IsNewAchivementUnlockable").size(), 3u);
    EXPECT_EQ(app.query("call DataManager.IsAtLeastOneInEveryCategoryListened 0").size(), 2u);
    EXPECT_EQ(app.query("call DataManager.GetStoryTrackObjectById 0 7")["storyType"], 6);
    EXPECT_EQ(app.query("call XmlManager.LoadXMLFavoriteList")[0]["storyType"], 6);
    // The preference pairs, each with its exact key.
    const std::pair<const char*, const char*> pairs[] = {
        {"Points", "points"}, {"BackgroundMusic", "isBackgroundMusicEnabled"}, {"Autoplay", "isAutoplayOn"},
        {"Relaxing", "isRelaxingMusicOn"}, {"Intro", "isIntroOptionActive"}, {"LockScreen", "isLockScreenActive"},
        {"Tutorial", "isTutorialBeenPlayed"}, {"Lullaby", "lullabyChoosen"}, {"SharedOnce", "isSharedOnce"},
        {"IsRated", "isRated"}, {"ActiveProfileIndex", "activeProfileIndex"},
        {"NewStuffPanel", "isNewStuffPanelShownOnce23"}, {"DropsPanel", "isDropsPanelShownOnce"},
        {"SilentWarningPanel", "isSilentWarningPanelShownOnce"}, {"PersPopoutChecked", "isPersBookPopoutChecked"},
        {"PresentBoxChecked", "isPresentBoxPopoutChecked"}};
    // Each pair gets its own number: Points 11, BackgroundMusic 12 and so on. A getter that read
    // another pair's key would return a different number, and the on/off preferences must give
    // back the stored integer unchanged, not reduce it to 1.
    int value = 11;
    for (auto [name, key] : pairs) {
        EXPECT_EQ(app.run(std::string("call PlayerPrefsManager.Set") + name + " " + std::to_string(value)), "") << name;
        EXPECT_EQ(app.query(std::string("call PlayerPrefsManager.Get") + name), value) << name;
        EXPECT_EQ(app.query("state Platform.prefs")[key], value) << key;
        ++value;
    }
    // The one pair whose two names differ.
    EXPECT_EQ(app.run("call PlayerPrefsManager.SetBackgroundModeBoxChecked 1"), "");
    EXPECT_EQ(app.query("call PlayerPrefsManager.GetBackgroundModeChecked"), 1);
    EXPECT_EQ(app.query("state Platform.prefs")["isBackgroudPopoutChecked"], 1);
}
