// Pictures of the player with the real content, for judging the look. They go to
// $BAJKOLIN_SCREENSHOT_DIR when it is set (the docs folder keeps the committed ones),
// else to a temporary folder.

#include <cstdlib>

#include "player_rig.h"

using namespace bk;
using bk::test::PlayerRig;
namespace fs = std::filesystem;

namespace {
// Slides and fades as they stand once finished, so that a picture shows where things end up.
void finishAnimations(Element& e) {
    if (e.animator) {
        for (auto& m : e.animator->motions) m.progress = e.animator->get(m.param) ? 1.0f : 0.0f;
    }
    for (std::size_t i = 0; i < e.childCount(); ++i) finishAnimations(*e.child(i));
}

void shoot(PlayerRig& rig, const fs::path& file) {
    finishAnimations(rig.scene().root());
    EXPECT_EQ(rig.cmd("screenshot " + file.string()), "");
    EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_GT(fs::file_size(file), 1000u) << file;
}
}  // namespace

TEST(PlayerScreenshots, StoryPlayingDropAlertPowerSaverAndFavouritesPanels) {
    const char* env = std::getenv("BAJKOLIN_SCREENSHOT_DIR");
    fs::path out = (env && *env ? fs::path(env) : test::freshTempDir("player-shots")) / "player";
    fs::create_directories(out);
    {
        PlayerRig rig({}, true, BAJKOLIN_PACK);
        rig.open(StoryTypesEnum::ClassicStories, 0);
        rig.frames(2);
        shoot(rig, out / "story_ready_phone.png");

        // A counted listen with repeat on: the story starts again under the alert.
        rig.dm().antiCheatingTimerSeconds = 2;
        rig.panel().OnClickYellowPlayButton();
        rig.panel().OnClickRepeatStoryButton();
        rig.wait(3);
        std::ostringstream slide;
        slide << "slide StoryPanel.slider " << std::setprecision(9) << rig.am().musicClipMaxLength;
        ASSERT_EQ(rig.cmd(slide.str()), "");
        ASSERT_TRUE(rig.runUntil([&] { return rig.dm().storyPoints == 1; }, 3));
        rig.wait(1.5);
        ASSERT_TRUE(rig.playing());
        ASSERT_TRUE(rig.panel().dropAlert->activeInHierarchy());
        shoot(rig, out / "playing_drop_alert_phone.png");

        rig.overlay().setActive(true);
        rig.frames(1);
        shoot(rig, out / "power_saver_phone.png");
    }
    {
        PlayerRig rig({}, true, BAJKOLIN_PACK);
        DataManager& dm = rig.dm();
        dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[3]);
        dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[7]);
        dm.isPlayAllFavorites = true;
        rig.open(StoryTypesEnum::FavoriteStories, 0);
        rig.frames(2);
        shoot(rig, out / "favourites_lullaby_choice_phone.png");

        rig.panel().OnClickNoLul();
        rig.frames(2);
        rig.panel().endOfFavoritesPanel->setActive(true);
        rig.panel().QuitApplication();
        rig.wait(4);
        shoot(rig, out / "favourites_countdown_phone.png");
    }
    if (!env || !*env) fs::remove_all(out);
}
