// The sleep timer: chosen behind the gate beside "stop after this story", the minutes on the
// Zz badge, and what happens when the time is up: a story ending within 3 minutes is heard to
// its end, a longer one fades out over 30 s and stops; then the good-night panel, the closing
// countdown and the close; the place reached is kept; a touch during the fade cancels it.

#include "engine/audio/mixer.h"
#include "model/StoryPositionManager.h"
#include "player_rig.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {
constexpr auto Classic = StoryTypesEnum::ClassicStories;

// Silence at a low rate: long stories stay small.
void giveRecordingOf(PlayerRig& rig, int story, float seconds) {
    rig.dm().storyTracksClassicStories[story]->audioClip =
        AudioClip::create("long_" + std::to_string(story), std::int64_t(seconds * 1000), 1, 1000);
}

void twoFingersFirstLifted(PlayerRig& rig) {
    for (const char* c : {"touch down 0 300 900", "frames 1", "touch down 1 700 900", "frames 2", "touch up 0",
                          "frames 2", "touch up 1", "frames 2"})
        ASSERT_EQ(rig.cmd(c), "") << c;
}

std::string badge(PlayerRig& rig) {
    Element* b = rig.panel().stopAfterButton->find("Badge");
    return b && b->activeInHierarchy() ? b->text->text : "<hidden>";
}

bool fading() { return Mixer::instance().gain().fading(); }

// Plays the story from `at` with a timer whose time is up in `upIn` seconds.
void playWithTimeUpIn(PlayerRig& rig, float at, float upIn) {
    rig.openAndPlay(Classic, 0);
    rig.am().ContinueAudioTrack(at);
    ASSERT_EQ(rig.cmd("call StoryPanel.SetSleepTimerMinutes 15"), "");
    rig.panel().sleepTimerSecondsLeft = upIn;
}

struct FadeCleared {
    ~FadeCleared() { Mixer::instance().gain().cancelFade(); }
};
}  // namespace

TEST(SleepTimer, ChosenBehindTheGateItsMinutesShowOnTheBadgeAndOffStopsIt) {
    PlayerRig rig;
    rig.openAndPlay(Classic, 0);
    StoryPanel& p = rig.panel();
    ASSERT_EQ(rig.cmd("tap StoryPanel.stopAfterButton"), "");
    ASSERT_EQ(rig.cmd("tap StoryPanel.stopAfterPanel/Holder/Timer30"), "");
    EXPECT_TRUE(PlayerRig::visible(p.parentalControlPanel));
    EXPECT_EQ(p.sleepTimerMinutes, 0) << "a child's tap sets nothing";
    rig.wait(1.1);
    twoFingersFirstLifted(rig);
    EXPECT_EQ(p.sleepTimerMinutes, 30);
    EXPECT_EQ(badge(rig), "30'");
    EXPECT_EQ(PlayerRig::textOf(p.stopAfterPanel, "Holder/Status"), "Sada: nakon 30 min");
    // Only the frame clock moves it.
    float left = p.sleepTimerSecondsLeft;
    rig.wait(2);
    EXPECT_NEAR(left - p.sleepTimerSecondsLeft, 2, 0.05);
    p.sleepTimerSecondsLeft = 60.5f;
    rig.frames(1);
    EXPECT_EQ(badge(rig), "2'");
    rig.wait(1);
    EXPECT_EQ(badge(rig), "1'");
    // Nonsense is refused; "Off" ends the timer and the stop choice together.
    EXPECT_EQ(rig.cmd("call StoryPanel.SetSleepTimerMinutes 20"), "");
    EXPECT_EQ(p.sleepTimerMinutes, 30);
    ASSERT_EQ(rig.cmd("call StoryPanel.SetStopAfterStories 2"), "");
    EXPECT_EQ(PlayerRig::textOf(p.stopAfterPanel, "Holder/Status"), "Sada: Nakon 2 priče, nakon 30 min");
    ASSERT_EQ(rig.cmd("call StoryPanel.SetStopAfterStories 0"), "");
    EXPECT_EQ(p.sleepTimerMinutes, 0);
    EXPECT_EQ(p.stopAfterStories, 0);
    EXPECT_EQ(badge(rig), "<hidden>");
}

TEST(SleepTimer, AStoryEndingWithinThreeMinutesIsHeardToItsEndThenTheEveningEnds) {
    FadeCleared cleared;
    PlayerRig rig;
    giveRecordingOf(rig, 0, 200);
    rig.dm().isAutoplayingOn = true;
    playWithTimeUpIn(rig, 30, 0.5f);  // 170 s left when the time is up
    StoryPanel& p = rig.panel();
    rig.wait(1);
    EXPECT_TRUE(p.isSleepTimerWaitingForEnd);
    EXPECT_FALSE(p.isSleepTimerFading);
    EXPECT_FALSE(fading());
    EXPECT_TRUE(rig.playing());
    EXPECT_FALSE(p.isQuitAppStarted);
    ASSERT_TRUE(rig.runToEndOfClip(175));
    rig.frames(1);
    EXPECT_EQ(rig.clipName(), "long_0") << "nothing follows it, autoplay or not";
    EXPECT_TRUE(PlayerRig::visible(p.stopAfterEndPanel));
    EXPECT_TRUE(p.isQuitAppStarted);
    rig.wait(15.1);
    EXPECT_TRUE(rig.engine().quitRequested());
    EXPECT_FALSE(rig.scene().find<StoryPositionManager>()->KeptPosition(0, 0, 0)) << "heard to the end";
}

TEST(SleepTimer, ALongerStoryFadesOverThirtySecondsThenTheCountdownClosesAndThePlaceIsKept) {
    FadeCleared cleared;
    auto dir = bk::test::freshTempDir("sleep-timer");
    {
        PlayerRig rig(dir);
        giveRecordingOf(rig, 0, 1000);
        playWithTimeUpIn(rig, 100, 0.5f);
        StoryPanel& p = rig.panel();
        rig.wait(1);
        ASSERT_TRUE(p.isSleepTimerFading);
        EXPECT_TRUE(fading());
        EXPECT_TRUE(rig.playing()) << "the story goes on while it fades";
        rig.wait(28);
        EXPECT_TRUE(p.isSleepTimerFading);
        EXPECT_FALSE(p.isQuitAppStarted);
        rig.wait(2);
        EXPECT_FALSE(p.isSleepTimerFading);
        EXPECT_FALSE(rig.playing()) << "stopped where the fade ended";
        EXPECT_NEAR(rig.position(), 130.5, 0.2);
        EXPECT_TRUE(PlayerRig::visible(p.stopAfterEndPanel));
        EXPECT_TRUE(PlayerRig::visible(p.countdownPanel));
        EXPECT_TRUE(fading()) << "silent through the countdown";
        rig.wait(15.1);
        ASSERT_TRUE(rig.engine().quitRequested());
    }
    PlayerRig rig(dir);
    auto kept = rig.scene().find<StoryPositionManager>()->KeptPosition(0, 0, 0);
    ASSERT_TRUE(kept);
    EXPECT_NEAR(kept->position, 130.5, 0.2);
    EXPECT_FLOAT_EQ(kept->length, 1000);
    std::filesystem::remove_all(dir);
}

TEST(SleepTimer, ATouchDuringTheFadeCancelsItAndTheStoryPlaysOn) {
    FadeCleared cleared;
    PlayerRig rig;
    giveRecordingOf(rig, 0, 1000);
    playWithTimeUpIn(rig, 100, 0.5f);
    StoryPanel& p = rig.panel();
    rig.wait(10);
    ASSERT_TRUE(p.isSleepTimerFading);
    // Two fingers do not cancel it, as they do not cancel the countdown.
    for (const char* c : {"touch down 0 500 300", "touch down 1 600 300", "frames 1", "touch up 0", "touch up 1", "frames 2"})
        rig.cmd(c);
    EXPECT_TRUE(p.isSleepTimerFading);
    for (const char* c : {"touch down 0 540 300", "frames 1", "touch up 0", "frames 2"}) rig.cmd(c);
    EXPECT_FALSE(p.isSleepTimerFading);
    EXPECT_FALSE(fading()) << "the sound is back";
    EXPECT_EQ(p.sleepTimerMinutes, 0);
    EXPECT_EQ(badge(rig), "<hidden>");
    rig.wait(40);
    EXPECT_TRUE(rig.playing());
    EXPECT_FALSE(p.isQuitAppStarted);
    EXPECT_FALSE(rig.engine().quitRequested());
}
