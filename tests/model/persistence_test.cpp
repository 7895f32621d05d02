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

// The classic file may be gone (kept aside as unreadable, and the app killed before the
// next save): the other files are still read, so that save does not write defaults over them.
TEST(Persistence, StateFilesAreReadEvenWithoutTheClassicFile) {
    StateApp app;
    std::vector<StoryTrackPtr> one = {std::make_shared<StoryTrack>()};
    one[0]->timeStoryListened = 4;
    app.writeData("worldStoriesXml.xml", statexml::writeStoryState(one, true));
    app.writeData("classicStoriesXml.xml", "<data-set><rec");
    Log::takeRecent();
    app.boot();
    EXPECT_EQ(test::logLinesWith("Loaded XML from external place"), 1);
    EXPECT_EQ(app.dm->storyTracksWorldStories[0]->timeStoryListened, 4);
    app.stop(false);  // killed before the first save
    ASSERT_FALSE(std::filesystem::exists(app.data("classicStoriesXml.xml")));
    app.bootAndSettle();
    EXPECT_EQ(app.dm->storyTracksWorldStories[0]->timeStoryListened, 4);
    EXPECT_NE(app.readData("worldStoriesXml.xml").find("<TimeListened>4</TimeListened>"), std::string::npos);
    // A fresh install has none of them and reads nothing.
    StateApp fresh;
    Log::takeRecent();
    fresh.boot();
    EXPECT_EQ(test::logLinesWith("Loaded XML from external place"), 0);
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
    // A file without a single profile would leave no child to fall back on.
    app.writeData("profilesList.xml", statexml::writeProfiles({}));
    Log::takeRecent();
    app.boot();
    ASSERT_EQ(app.dm->profiles.size(), 1u);
    EXPECT_EQ(app.dm->profiles[0].nameIndex, 300);
    EXPECT_EQ(test::logLinesWith("holds no profile"), 1);
}

// Each file damaged in each way: the app starts, the file is kept aside, and the state of
// every other file is intact.
TEST(Persistence, CorruptFilesAreKeptAsideAndTheRestLoads) {
    const std::vector<std::string> files = {"classicStoriesXml.xml",  "worldStoriesXml.xml",
                                            "originalStoriesXml.xml", "youngestStoriesXml.xml",
                                            "personalizedStoriesXml.xml", "bibleStoriesXml.xml",
                                            "greekStoriesXml.xml",    "profilesList.xml",
                                            "globalFavoriteList.xml"};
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
                               &app.dm->storyTracksOriginalStories, &app.dm->storyTracksYoungestStories,
                               &app.dm->storyTracksPersonalizedStories, &app.dm->storyTracksBibleStories,
                               &app.dm->storyTracksGreekStories})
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
            counted(d.storyTracksOriginalStories, "originalStoriesXml.xml");
            counted(d.storyTracksYoungestStories, "youngestStoriesXml.xml");
            counted(d.storyTracksPersonalizedStories, "personalizedStoriesXml.xml");
            counted(d.storyTracksBibleStories, "bibleStoriesXml.xml");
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

namespace {

const std::vector<std::string> kAllFiles = {
    "classicStoriesXml.xml",      "worldStoriesXml.xml", "originalStoriesXml.xml", "youngestStoriesXml.xml",
    "personalizedStoriesXml.xml", "bibleStoriesXml.xml", "greekStoriesXml.xml",    "profilesList.xml",
    "globalFavoriteList.xml"};

std::vector<std::vector<StoryTrackPtr>*> categories(DataManager& d) {
    return {&d.storyTracksClassicStories,      &d.storyTracksWorldStories, &d.storyTracksOriginalStories,
            &d.storyTracksYoungestStories,     &d.storyTracksPersonalizedStories,
            &d.storyTracksBibleStories,        &d.storyTracksGreekStories};
}

void heart(DataManager& d, StoryTrack& s) {
    s.isStoryFavorited = true;
    if (!s.isStoryPersonalized) return d.AddStoryTrackToFavorites(s);
    s.personalizedProfileIndex = d.activeProfileIndex;
    d.AddStoryTrackToFavoritesForPersonalizedStory(s);
}

}  // namespace

// Every story of every category with its own values, two profiles (one whose name needs
// escaping) and favourites of both kinds: after a restart every value is back, and saving
// again gives the same bytes for all nine files.
TEST(Persistence, EveryFileRoundTripsByteForByteThroughARestart) {
    StateApp app;
    Name lea;
    lea.id = 303;
    lea.name = "Lea & <Mia>";
    lea.gender = 1;
    app.words.names.push_back(lea);
    app.bootAndSettle();
    DataManager& d = *app.dm;
    d.profiles.push_back(Profile{.genderType = 1, .nameIndex = 303, .hairIndex = 2, .happyThoughtIndex = 3,
                                 .sportIndex = 4, .toyIndex = 5, .foodIndex = 6, .momIndex = 271,
                                 .dadIndex = 8, .friendNameIndex = 9, .secondFriendNameIndex = 10,
                                 .loveInterestIndex = 11, .loveInterestHairIndex = 12, .jobIndex = 13,
                                 .eyeColorIndex = 14});
    auto all = categories(d);
    for (std::size_t c = 0; c < all.size(); ++c) {
        for (std::size_t i = 0; i < all[c]->size(); ++i) {
            StoryTrack& s = *(*all[c])[i];
            s.timeStoryListened = static_cast<int>(1 + 3 * i + 10 * c);
            s.isClickedOnOnce = (i + c) % 2 == 0;
            if (!s.isStoryPersonalized) s.isStoryFavorited = (i + c) % 3 == 0;
        }
    }
    heart(d, *d.storyTracksClassicStories[1]);
    heart(d, *d.storyTracksBibleStories[0]);
    heart(d, *d.storyTracksPersonalizedStories[0]);  // for Ana, profile 0
    d.SetDataToFavoriteStories();                     // the entry becomes Ana's copy
    d.activeProfileIndex = 1;
    heart(d, *d.storyTracksPersonalizedStories[0]);  // and once more for Lea & Mia
    d.SetDataToFavoriteStories();
    d.activeProfileIndex = 0;
    d.SetActiveProfileIndexToPersonalizedStories();
    d.ReTitleStoriesAccordingProfileName();

    struct Values {
        int listened;
        bool clicked, favorited;
    };
    std::vector<std::vector<Values>> stored;
    for (auto* list : all) {
        stored.emplace_back();
        for (auto& s : *list) stored.back().push_back({s->timeStoryListened, s->isClickedOnOnce, s->isStoryFavorited});
    }
    std::vector<Profile> profiles = d.profiles;
    app.xml->SaveXmlExternal();
    app.xml->SaveXmlProfilesList();
    app.xml->SaveXmlFavoriteList();
    std::vector<std::string> before;
    for (const auto& f : kAllFiles) before.push_back(app.readData(f));
    EXPECT_NE(before.back().find("<StoryTrackName>Avantura 0: Lea &amp; &lt;Mia&gt; i Lea &amp; &lt;Mia&gt;</StoryTrackName>"),
              std::string::npos);
    app.stop();

    app.bootAndSettle();
    DataManager& e = *app.dm;
    EXPECT_EQ(e.profiles, profiles);
    all = categories(e);
    for (std::size_t c = 0; c < all.size(); ++c) {
        for (std::size_t i = 0; i < all[c]->size(); ++i) {
            const StoryTrack& s = *(*all[c])[i];
            SCOPED_TRACE("category " + std::to_string(c) + " story " + std::to_string(i));
            EXPECT_EQ(s.timeStoryListened, stored[c][i].listened);
            EXPECT_EQ(s.isClickedOnOnce, stored[c][i].clicked);
            EXPECT_EQ(s.isStoryFavorited, stored[c][i].favorited);
        }
    }
    ASSERT_EQ(e.storyTracksFavoriteStories.size(), 4u);
    EXPECT_EQ(e.storyTracksFavoriteStories[2]->personalizedProfileIndex, 0);
    EXPECT_EQ(e.storyTracksFavoriteStories[2]->storyName, "Avantura 0: Ana i Ana");
    EXPECT_EQ(e.storyTracksFavoriteStories[3]->personalizedProfileIndex, 1);
    EXPECT_EQ(e.storyTracksFavoriteStories[3]->storyName, "Avantura 0: Lea & <Mia> i Lea & <Mia>");
    app.xml->SaveXmlExternal();
    app.xml->SaveXmlProfilesList();
    app.xml->SaveXmlFavoriteList();
    for (std::size_t f = 0; f < kAllFiles.size(); ++f) EXPECT_EQ(app.readData(kAllFiles[f]), before[f]) << kAllFiles[f];
}

// Saves go to a temporary file that is renamed over the old one; a save that fails leaves
// the old file whole and the other files are still written.
TEST(Persistence, SavesReplaceWholeFilesAndAFailedOneKeepsTheOld) {
    StateApp app;
    app.bootAndSettle();
    std::string oldWorld = app.readData("worldStoriesXml.xml");
    std::string oldClassic = app.readData("classicStoriesXml.xml");
    std::filesystem::create_hard_link(app.data("worldStoriesXml.xml"), app.dir / "world.link");
    std::filesystem::create_directories(Files::temporaryPathFor(app.data("classicStoriesXml.xml")) / "in-the-way");
    app.dm->storyTracksClassicStories[0]->timeStoryListened = 9;
    app.dm->storyTracksWorldStories[0]->timeStoryListened = 9;
    app.dm->storyTracksGreekStories[0]->timeStoryListened = 9;
    Log::takeRecent();
    app.xml->SaveXmlExternal();
    EXPECT_EQ(test::logLinesWith("Could not write /classicStoriesXml.xml"), 1);
    EXPECT_EQ(app.readData("classicStoriesXml.xml"), oldClassic);
    EXPECT_EQ(app.dm->storyTracksClassicStories[0]->timeStoryListened, 9);
    // The old bytes live on under the link: the file was replaced, not rewritten in place.
    EXPECT_EQ(Files::readFile(app.dir / "world.link").value_or(""), oldWorld);
    EXPECT_NE(app.readData("worldStoriesXml.xml").find("<TimeListened>9</TimeListened>"), std::string::npos);
    EXPECT_NE(app.readData("greekStoriesXml.xml").find("<TimeListened>9</TimeListened>"), std::string::npos);
    for (const auto& f : app.dataFiles())
        EXPECT_TRUE(f.size() < 4 || f.substr(f.size() - 4) != ".tmp" ||
                    f == Files::temporaryPathFor("classicStoriesXml.xml").string()) << f;
}

// Hearts given and taken in the player reach the favourites file at once, so an app that
// is killed (or closes itself) before the favourites tab is built again keeps them.
TEST(Persistence, FavouritesChangedOutsideTheTabAreOnDiskAtOnce) {
    StateApp app;
    app.boot();
    heart(*app.dm, *app.dm->storyTracksWorldStories[0]);  // before the first rebuild: the file
    EXPECT_FALSE(std::filesystem::exists(app.data("globalFavoriteList.xml")));  // is not touched
    app.seconds(4.1);
    DataManager& d = *app.dm;
    auto inFile = [&] {
        std::string why;
        return statexml::readFavorites(app.readData("globalFavoriteList.xml"), why).value_or(std::vector<FavoriteList>{});
    };
    heart(d, *d.storyTracksClassicStories[2]);
    heart(d, *d.storyTracksPersonalizedStories[2]);
    EXPECT_EQ(inFile(), (std::vector<FavoriteList>{{0, 2, 0}, {0, 2, 4}}));
    // A personalised heart taken away removes the entry; an ordinary one only clears the
    // mark, and the next write leaves it out.
    d.storyTracksPersonalizedStories[2]->isStoryFavorited = false;
    d.RemoveStoryTrackFromFavorites(2);
    EXPECT_EQ(inFile(), (std::vector<FavoriteList>{{0, 2, 0}}));
    d.storyTracksClassicStories[2]->isStoryFavorited = false;
    heart(d, *d.storyTracksWorldStories[1]);
    EXPECT_EQ(inFile(), (std::vector<FavoriteList>{{0, 1, 1}}));
    // Hearted again while its entry is still in the list: "Object already exists", and the
    // file has it back.
    heart(d, *d.storyTracksClassicStories[2]);
    EXPECT_EQ(inFile(), (std::vector<FavoriteList>{{0, 2, 0}, {0, 1, 1}}));
    app.stop(false);  // killed
    app.bootAndSettle();
    ASSERT_EQ(app.dm->storyTracksFavoriteStories.size(), 2u);
    EXPECT_EQ(app.dm->storyTracksFavoriteStories[0], app.dm->storyTracksClassicStories[2]);
    EXPECT_EQ(app.dm->storyTracksFavoriteStories[1], app.dm->storyTracksWorldStories[1]);
}
