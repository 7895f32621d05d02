// Handing over to a screen that is missing from the scene: the player stays shown and says
// so in the log, with the story, the selection and the favourites run as they were.

#include "player_rig.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {
constexpr auto Classic = StoryTypesEnum::ClassicStories;
constexpr auto Favourites = StoryTypesEnum::FavoriteStories;
const std::string kNoStore = "no screen \"BookPanel\"";
}  // namespace

// Without a book store the book button changes nothing: in a category and in favourites,
// where the selection is the favourites position and must not become the book index.
TEST(PlayerHandOver, BookButtonWithoutABookStoreKeepsThePlayerAndTheSelection) {
    for (bool favourites : {false, true}) {
        SCOPED_TRACE(favourites ? "favourites" : "classic");
        PlayerRig rig;
        rig.removeScreen("BookPanel");
        DataManager& dm = rig.dm();
        if (favourites) {
            dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[1]);
            dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[0]);  // the one with a book
        }
        rig.openAndPlay(favourites ? Favourites : Classic, favourites ? 1 : 0);
        rig.wait(0.5);
        int selected = dm.selectedStoryId, order = dm.storyOrderId;
        float position = rig.position();
        Log::takeRecent();
        ASSERT_EQ(rig.cmd("tap StoryPanel.bookStoreButton"), "");
        EXPECT_TRUE(PlayerRig::visible(&rig.panelElement()));
        EXPECT_TRUE(rig.playing());
        EXPECT_FLOAT_EQ(rig.position(), position);
        EXPECT_EQ(dm.selectedStoryId, selected);
        EXPECT_EQ(dm.storyOrderId, order);
        EXPECT_TRUE(rig.panel().infoPanelDown) << "not reset";
        Json log = rig.query("log");
        ASSERT_EQ(log.size(), 1u) << log.dump();
        EXPECT_EQ(log[0].get<std::string>().rfind("W ", 0), 0u);
        EXPECT_NE(log[0].get<std::string>().find(kNoStore), std::string::npos) << log.dump();
    }
}

// The run's leave answer with a book-store switch pending, and no store: the alert closes
// and the favourite goes on where it was paused; the run is still on.
TEST(PlayerHandOver, LeavingTheRunForAMissingBookStoreGoesOnWithTheRun) {
    PlayerRig rig;
    rig.removeScreen("BookPanel");
    DataManager& dm = rig.dm();
    StoryPanel& p = rig.panel();
    dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[0]);
    dm.AddStoryTrackToFavorites(*dm.storyTracksWorldStories[0]);
    dm.isPlayAllFavorites = true;
    rig.open(Favourites, 0);
    ASSERT_EQ(rig.cmd("tap StoryPanel.chooseLullabyPanel/Holder/ShortLullabyButton"), "");
    rig.wait(1);
    ASSERT_EQ(rig.cmd("tap StoryPanel.bookStoreButton"), "");
    ASSERT_TRUE(PlayerRig::visible(p.leaveFavoritesAlert));
    ASSERT_FALSE(rig.playing());
    float paused = rig.position();
    Log::takeRecent();

    ASSERT_EQ(rig.cmd("tap StoryPanel.leaveFavoritesAlert/Holder/LeaveButton"), "");
    EXPECT_TRUE(PlayerRig::visible(&rig.panelElement()));
    EXPECT_FALSE(PlayerRig::visible(p.leaveFavoritesAlert));
    EXPECT_TRUE(rig.playing());
    EXPECT_FLOAT_EQ(rig.position(), paused);
    EXPECT_TRUE(dm.isPlayAllFavorites);
    EXPECT_EQ(dm.selectedStoryId, 0) << "still the favourites position";
    EXPECT_FALSE(p.forwardToBookStore);
    EXPECT_TRUE(rig.logHas(kNoStore));
    rig.wait(0.5);
    EXPECT_GT(rig.position(), paused);
}
