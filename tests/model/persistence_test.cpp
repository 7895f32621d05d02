// What survives a restart, and what happens to files that cannot be read.

#include <gtest/gtest.h>

#include "model/state_app.h"
#include "storage/StateXml.h"

using namespace bk;
using bk::test::StateApp;

TEST(Persistence, RestartRestoresCountersMarksAndFavourites) {
    StateApp app;
    app.bootAndSettle();
    DataManager& d = *app.dm;
    StoryTrack& classic = *d.storyTracksClassicStories[2];
    classic.timeStoryListened = 3;
    classic.isClickedOnOnce = true;
    classic.isStoryFavorited = true;
    d.AddStoryTrackToFavorites(classic);
    StoryTrack& bible = *d.storyTracksBibleStories[1];
    bible.isStoryFavorited = true;
    d.AddStoryTrackToFavorites(bible);
    StoryTrack& pers = *d.storyTracksPersonalizedStories[0];
    pers.isStoryFavorited = true;
    pers.personalizedProfileIndex = d.activeProfileIndex;
    d.AddStoryTrackToFavoritesForPersonalizedStory(pers);
    d.storyTracksPersonalizedStories[3]->timeStoryListened = 2;
    app.xml->SaveXmlExternal();
    app.xml->SaveXmlFavoriteList();
    app.stop();

    app.bootAndSettle();
    DataManager& e = *app.dm;
    EXPECT_EQ(e.storyTracksClassicStories[2]->timeStoryListened, 3);
    EXPECT_TRUE(e.storyTracksClassicStories[2]->isClickedOnOnce);
    EXPECT_TRUE(e.storyTracksClassicStories[2]->isStoryFavorited);
    EXPECT_EQ(e.storyTracksPersonalizedStories[3]->timeStoryListened, 2);
    ASSERT_EQ(e.storyTracksFavoriteStories.size(), 3u);
    EXPECT_EQ(e.storyTracksFavoriteStories[0], e.storyTracksClassicStories[2]);  // the same record
    EXPECT_EQ(e.storyTracksFavoriteStories[1], e.storyTracksBibleStories[1]);
    EXPECT_NE(e.storyTracksFavoriteStories[2], e.storyTracksPersonalizedStories[0]);  // a copy
    EXPECT_EQ(e.storyTracksFavoriteStories[2]->storyName, "Avantura 0: Ana i Ana");
}

TEST(Persistence, AGrownCategoryKeepsTheStoredValuesOfItsFirstStories) {
    StateApp app;
    std::vector<StoryTrackPtr> three;
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<StoryTrack>();
        s->timeStoryListened = 10 + i;
        s->isClickedOnOnce = true;
        three.push_back(s);
    }
    app.writeData("classicStoriesXml.xml", statexml::writeStoryState(three, true));
    app.boot();
    const auto& c = app.dm->storyTracksClassicStories;
    EXPECT_EQ(c[0]->timeStoryListened, 10);
    EXPECT_EQ(c[2]->timeStoryListened, 12);
    EXPECT_EQ(c[3]->timeStoryListened, 0);
    EXPECT_FALSE(c[4]->isClickedOnOnce);
}

TEST(Persistence, StateFilesAreReadOnlyWhenTheClassicFileExists) {
    StateApp app;
    std::vector<StoryTrackPtr> one = {std::make_shared<StoryTrack>()};
    one[0]->timeStoryListened = 4;
    app.writeData("worldStoriesXml.xml", statexml::writeStoryState(one, true));
    app.boot();
    EXPECT_EQ(app.dm->storyTracksWorldStories[0]->timeStoryListened, 0);
    app.writeData("classicStoriesXml.xml", statexml::writeStoryState({}, true));
    Log::takeRecent();
    app.boot();
    EXPECT_EQ(app.dm->storyTracksWorldStories[0]->timeStoryListened, 4);
    EXPECT_EQ(test::logLinesWith("Loaded XML from external place"), 1);
}

TEST(Persistence, ProfilesFileReplacesTheConfiguredList) {
    StateApp app;
    Profile a, b;
    a.genderType = 1;
    a.nameIndex = 301;
    b.nameIndex = 5;
    b.jobIndex = 25;
    app.writeData("profilesList.xml", statexml::writeProfiles({a, b}));
    app.boot();
    ASSERT_EQ(app.dm->profiles.size(), 2u);
    EXPECT_EQ(app.dm->profiles[0], a);
    EXPECT_EQ(app.dm->profiles[1], b);
}

// Each file damaged in each way: the app starts, the file is kept aside, and the state of
// every other file is intact.
TEST(Persistence, CorruptFilesAreKeptAsideAndTheRestLoads) {
    const std::vector<std::string> files = {"classicStoriesXml.xml", "worldStoriesXml.xml",
                                            "personalizedStoriesXml.xml", "greekStoriesXml.xml",
                                            "profilesList.xml", "globalFavoriteList.xml"};
    const std::vector<std::pair<std::string, std::string>> damages = {
        {"empty", ""}, {"garbage", "%%%\x7f{not xml"}, {"wrong root", "<?xml version=\"1.0\"?>\n<list><record/></list>\n"},
        {"truncated", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data-set xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n  <record>\n    <TimeLis"}};
    for (const std::string& bad : files) {
        for (const auto& [what, bytes] : damages) {
            SCOPED_TRACE(bad + " " + what);
            StateApp app;
            // A good first run: counters everywhere, two profiles, a favourite.
            app.bootAndSettle();
            for (auto* list : {&app.dm->storyTracksClassicStories, &app.dm->storyTracksWorldStories,
                               &app.dm->storyTracksPersonalizedStories, &app.dm->storyTracksGreekStories})
                (*list)[1]->timeStoryListened = 5;
            app.dm->profiles.push_back(Profile{.genderType = 0, .nameIndex = 5});
            app.dm->storyTracksWorldStories[2]->isStoryFavorited = true;
            app.dm->AddStoryTrackToFavorites(*app.dm->storyTracksWorldStories[2]);
            app.xml->SaveXmlExternal();
            app.xml->SaveXmlProfilesList();
            app.xml->SaveXmlFavoriteList();
            app.stop();
            std::string before = app.readData(bad);
            app.writeData(bad, bytes);

            app.bootAndSettle();
            EXPECT_EQ(app.readData(bad + ".bad"), bytes);
            DataManager& d = *app.dm;
            auto counted = [&](const std::vector<StoryTrackPtr>& list, const std::string& file) {
                EXPECT_EQ(list[1]->timeStoryListened, file == bad ? 0 : 5) << file;
            };
            counted(d.storyTracksWorldStories, "worldStoriesXml.xml");
            counted(d.storyTracksPersonalizedStories, "personalizedStoriesXml.xml");
            counted(d.storyTracksGreekStories, "greekStoriesXml.xml");
            if (bad != "classicStoriesXml.xml") counted(d.storyTracksClassicStories, "classicStoriesXml.xml");
            EXPECT_EQ(d.profiles.size(), bad == "profilesList.xml" ? 1u : 2u);
            EXPECT_EQ(d.storyTracksFavoriteStories.size(), bad == "globalFavoriteList.xml" ? 0u : 1u);
        }
    }
}

TEST(Persistence, QuitWritesCountersAndTheMarkedFavourites) {
    StateApp app;
    app.bootAndSettle();
    DataManager& d = *app.dm;
    for (int i : {0, 1}) {
        d.storyTracksYoungestStories[i]->isStoryFavorited = true;
        d.AddStoryTrackToFavorites(*d.storyTracksYoungestStories[i]);
    }
    app.xml->SaveXmlFavoriteList();
    // From the player: a listen counted, a heart taken away; then the app ends itself.
    d.IncreaseNumberOfTimesListenedStory(1, 3);
    d.storyTracksYoungestStories[0]->isStoryFavorited = false;
    d.storyTracksOriginalStories[2]->timeStoryListened = 6;
    app.stop(true);

    app.bootAndSettle();
    EXPECT_EQ(app.dm->storyTracksYoungestStories[1]->timeStoryListened, 1);
    EXPECT_EQ(app.dm->storyTracksOriginalStories[2]->timeStoryListened, 6);
    ASSERT_EQ(app.dm->storyTracksFavoriteStories.size(), 1u);
    EXPECT_EQ(app.dm->storyTracksFavoriteStories[0]->id, 1);
}

TEST(Persistence, ACountedListenIsOnDiskAtOnce) {
    StateApp app;
    app.bootAndSettle();
    app.dm->IncreaseNumberOfTimesListenedStory(1, 6);
    app.stop(false);  // killed: no quit
    app.boot();
    EXPECT_EQ(app.dm->storyTracksBibleStories[1]->timeStoryListened, 1);
}

TEST(Persistence, QuitBeforeTheFavouritesAreRebuiltKeepsTheFavouritesFile) {
    StateApp app;
    app.bootAndSettle();
    app.dm->storyTracksClassicStories[0]->isStoryFavorited = true;
    app.dm->AddStoryTrackToFavorites(*app.dm->storyTracksClassicStories[0]);
    app.xml->SaveXmlFavoriteList();
    std::string saved = app.readData("globalFavoriteList.xml");
    app.stop();
    app.boot();
    app.seconds(1);
    app.stop(true);
    EXPECT_EQ(app.readData("globalFavoriteList.xml"), saved);
}
