// The road of one listen, from a tile on the main screen to the player and back.
#include "audio/AudioManager.h"
#include "main_fixture.h"
#include "screens/player/StoryPanel.h"

using namespace bk;
using namespace bk::test;

// Plays one story through the whole app: the prepared data turns off intro, autoplay, relaxing
// music and lock screen, a tile tap hands over to the player, and the wait runs one second past
// the clip's end so that the listen is counted. The checks after the return read the main screen's
// counter and new-story marks, which must have followed the change in the data.
TEST(MainRoad, ATileListenedToTheEndShowsItsEffectsBack) {
    MainScreen m([](DataManager& d) {
        d.isIntroOptionActive = false;
        d.isAutoplayingOn = false;
        d.isRelaxingMusicOn = false;
        d.isLockScreen = false;
        // Clearing the flag on every world story first leaves exactly one new story, so the tab
        // counter must read 1 before the listen.
        for (auto& s : d.storyTracksWorldStories) s->isNewStory = false;
        d.storyTracksWorldStories[1]->isNewStory = true;
    });
    ASSERT_TRUE(m.ready());
    auto* player = m.app.find<StoryPanel>();
    auto* audio = m.app.find<AudioManager>();
    ASSERT_TRUE(player && audio);
    EXPECT_EQ(m.text(m.panel->newStoryTabCounter[1]->get("Text")), "1");

    EXPECT_EQ(m.tap("MainPanel/TabBar/Tab1"), "");
    EXPECT_EQ(m.tap("MainPanel.childrenObjectsInSv1[1]/Button"), "");
    EXPECT_FALSE(m.panel->element().activeSelf());
    EXPECT_TRUE(player->element().activeSelf());

    player->OnClickYellowPlayButton();
    const StoryTrack& story = *m.data->storyTracksWorldStories[1];
    ASSERT_TRUE(story.audioClip);
    m.app.run("wait " + std::to_string(story.audioClip->length() + 1));
    EXPECT_EQ(story.timeStoryListened, 1);
    EXPECT_EQ(m.data->storyPoints, 1);

    player->BackToMainMenu();
    m.app.run("frames 2");
    EXPECT_TRUE(m.panel->element().activeSelf());
    EXPECT_FALSE(player->element().activeSelf());
    EXPECT_EQ(m.text(m.panel->storyPointsCounter), "1");
    EXPECT_FALSE(m.panel->newStoryTabCounter[1]->activeSelf());
    EXPECT_FALSE(m.tile(1, 1, "Button/ImageHolder/NewStory")->activeSelf());
    EXPECT_TRUE(audio->backgroundMusicSource.isPlaying() || !m.data->isBackgroundMusicEnabled);
}
