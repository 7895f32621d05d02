// A store that could not be read at start is not rewritten from the others, and the stores
// that depend on it are not "corrected" from it and saved.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/log.h"
#include "model/DataManager.h"
#include "storage/store_texts.h"
#include "support/app_fixture.h"

using namespace bk;
namespace fs = std::filesystem;

namespace {

int logLinesWith(const std::vector<Log::Line>& lines, const std::string& part) {
    int n = 0;
    for (const auto& l : lines) n += l.text.find(part) != std::string::npos;
    return n;
}

// The owners of the personalised favourites, in list order.
std::vector<int> personalisedOwners(DataManager& dm) {
    std::vector<int> owners;
    for (const auto& s : dm.storyTracksFavoriteStories)
        if (s->isStoryPersonalized) owners.push_back(s->personalizedProfileIndex);
    return owners;
}

}  // namespace

TEST(ReadOnlyStores, AnUnreadableProfilesFileLeavesTheFavouritesOfEveryChildAsTheyWere) {
    fs::path data = test::freshTempDir("read-only");
    std::ofstream(data / "profilesList.xml") << "<data-set><record>";  // cut short
    std::ofstream(data / "globalFavoriteList.xml") << test::favouritesOfThreeChildren();
    std::ofstream(data / "preferences.json") << "{\"activeProfileIndex\": 2}\n";
    const std::string favourites = test::favouritesOfThreeChildren();
    Log::setEcho(false);
    Log::takeRecent();
    {
        test::AppFixture app(BAJKOLIN_TEST_PACK, 7, data);
        app.run("wait 5");
        // A heart given this run would write the favourites file: it is held.
        app.run("set DataManager.selectedStoryType 0");
        app.run("set DataManager.selectedStoryId 3");
        app.run("call MainPanel.OnClickSetStoryFavorited");
        auto lines = Log::takeRecent();
        EXPECT_EQ(logLinesWith(lines, "Held read-only this run: globalFavoriteList.xml"), 1);
    }  // the quit saves too
    EXPECT_EQ(Files::readFile(data / "globalFavoriteList.xml"), favourites);

    // The parent puts the profiles file back: every child has its favourites.
    std::ofstream(data / "profilesList.xml") << test::threeChildrenProfiles();
    {
        test::AppFixture app(BAJKOLIN_TEST_PACK, 7, data);
        app.run("wait 5");
        EXPECT_EQ(personalisedOwners(*app.find<DataManager>()), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(app.find<DataManager>()->activeProfileIndex, 2);
    }
    Log::setEcho(true);
    fs::remove_all(data);
}
