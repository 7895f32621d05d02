// A story catalogue of the pack that cannot be read (a damaged or half-upgraded pack): its
// category is empty for the run, but its saved listens and hearts stay byte for byte, and
// come back once the catalogue reads again.

#include <gtest/gtest.h>

#include <fstream>

#include "model/state_app.h"
#include "storage/StateXml.h"

using namespace bk;
using bk::test::StateApp;

TEST(CatalogueDamage, ACategoryWhoseCatalogueCannotBeReadKeepsItsSavedStateUntouched) {
    struct Case {
        const char* what;
        const char* bytes;  // null: the file is missing
    };
    const Case cases[] = {
        {"not JSON", "[{\"id\": 0, \"storyType\": 1,"},
        {"not a list", "{\"stories\": []}"},
        {"missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StateApp app;
        app.pack = app.dir / "pack";
        std::filesystem::copy(test::statePack(), app.pack, std::filesystem::copy_options::recursive);
        app.bootAndSettle();
        DataManager& d = *app.dm;
        StoryTrack& world = *d.storyTracksWorldStories[1];
        world.timeStoryListened = 4;
        world.isStoryFavorited = true;
        d.AddStoryTrackToFavorites(world);
        app.xml->SaveXmlExternal();
        app.xml->SaveXmlFavoriteList();
        app.stop();
        const std::string worldState = app.readData("worldStoriesXml.xml");
        const std::string favourites = app.readData("globalFavoriteList.xml");
        ASSERT_NE(worldState, "<missing>");

        std::filesystem::path catalogue = app.pack / "catalogue/stories/world.json";
        const std::string good = Files::readFile(catalogue).value();
        if (c.bytes) std::ofstream(catalogue, std::ios::trunc) << c.bytes;
        else std::filesystem::remove(catalogue);
        Log::takeRecent();
        app.bootAndSettle();
        EXPECT_TRUE(app.dm->storyTracksWorldStories.empty());
        // A change elsewhere, saved as the app saves: the world's state is not written.
        app.dm->storyTracksClassicStories[0]->timeStoryListened = 9;
        app.xml->SaveXmlExternal();
        app.xml->SaveXmlFavoriteList();
        app.stop(true);
        EXPECT_EQ(test::logLinesWith("Held read-only this run: worldStoriesXml.xml"), 1);
        EXPECT_EQ(app.readData("worldStoriesXml.xml"), worldState);
        EXPECT_EQ(app.readData("globalFavoriteList.xml"), favourites);
        EXPECT_FALSE(std::filesystem::exists(app.data("worldStoriesXml.xml.bad")));

        // The pack mended: the listens and the heart are back.
        std::ofstream(catalogue, std::ios::trunc) << good;
        app.bootAndSettle();
        ASSERT_GT(app.dm->storyTracksWorldStories.size(), 1u);
        EXPECT_EQ(app.dm->storyTracksWorldStories[1]->timeStoryListened, 4);
        EXPECT_TRUE(app.dm->storyTracksWorldStories[1]->isStoryFavorited);
        EXPECT_EQ(app.dm->storyTracksClassicStories[0]->timeStoryListened, 9);
    }
}
