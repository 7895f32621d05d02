// "Stop after N stories": the parent's choice behind the player's adult gate, the end it
// leads to, and the gentle end of the closing countdown (the sound and the screen fade out).
#include <vector>

#include "audio/audio_fixtures.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "player_rig.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {
constexpr auto Classic = StoryTypesEnum::ClassicStories;

void twoFingersFirstLifted(PlayerRig& rig) {
    for (const char* c : {"touch down 0 300 900", "frames 1", "touch down 1 700 900", "frames 2", "touch up 0",
                          "frames 2", "touch up 1", "frames 2"})
        ASSERT_EQ(rig.cmd(c), "") << c;
}

// Plays until the app asks to quit; returns the story clips heard, in order.
std::vector<std::string> runToQuit(PlayerRig& rig, double maxSeconds) {
    std::vector<std::string> heard;
    rig.runUntil([&] {
        std::string now = rig.clipName();
        if (!now.empty() && (heard.empty() || heard.back() != now)) heard.push_back(now);
        return rig.engine().quitRequested();
    }, maxSeconds);
    return heard;
}

// The mixer as the sound device pulls it, one frame's worth after each frame of the app.
struct PulledMixer {
    PulledMixer() { Mixer::instance().setDeviceDriven(true); }
    ~PulledMixer() {
        Mixer::instance().setDeviceDriven(false);
        Mixer::instance().gain().cancelFade();
    }
    std::vector<float> frame(PlayerRig& rig) {
        rig.frames(1);
        std::vector<float> out(Mixer::kOutputRate / 30);
        Mixer::instance().awaitDecoded(std::int64_t(out.size()));
        Mixer::instance().mix(out);
        return out;
    }
};
}  // namespace

TEST(StopAfter, TheChoiceWaitsForTheGateAndAChildCannotSetIt) {
    PlayerRig rig;
    rig.openAndPlay(Classic, 0);
    StoryPanel& p = rig.panel();
    ASSERT_EQ(rig.cmd("tap StoryPanel.stopAfterButton"), "");
    ASSERT_TRUE(PlayerRig::visible(p.stopAfterPanel));
    EXPECT_EQ(PlayerRig::textOf(p.stopAfterPanel, "Holder/Status"), "Sada: Isključeno");
    ASSERT_EQ(rig.cmd("tap StoryPanel.stopAfterPanel/Holder/AfterTwoStories"), "");
    EXPECT_FALSE(PlayerRig::visible(p.stopAfterPanel));
    EXPECT_TRUE(PlayerRig::visible(p.parentalControlPanel));
    EXPECT_EQ(p.stopAfterStories, 0);
    // In the first second two fingers do nothing; one finger lifted then cancels.
    rig.wait(0.3);
    twoFingersFirstLifted(rig);
    EXPECT_EQ(p.stopAfterStories, 0);
    rig.wait(1);
    for (const char* c : {"touch down 0 500 900", "frames 2", "touch up 0", "frames 2"}) rig.cmd(c);
    EXPECT_FALSE(PlayerRig::visible(p.parentalControlPanel));
    EXPECT_EQ(p.stopAfterStories, 0);
    // Passing sets it.
    ASSERT_EQ(rig.cmd("tap StoryPanel.stopAfterButton"), "");
    ASSERT_EQ(rig.cmd("tap StoryPanel.stopAfterPanel/Holder/AfterThisStory"), "");
    rig.wait(1.1);
    twoFingersFirstLifted(rig);
    EXPECT_EQ(p.stopAfterStories, 1);
    EXPECT_FALSE(PlayerRig::visible(p.parentalControlPanel));
    EXPECT_EQ(PlayerRig::textOf(p.stopAfterButton, "Badge"), "1");
    EXPECT_TRUE(PlayerRig::visible(p.stopAfterButton->find("Badge")));
    // The driver's call does what the gate's passage does; nonsense is refused.
    EXPECT_EQ(rig.cmd("call StoryPanel.SetStopAfterStories 3"), "");
    EXPECT_EQ(p.stopAfterStories, 3);
    EXPECT_EQ(rig.cmd("call StoryPanel.SetStopAfterStories 9"), "");
    EXPECT_EQ(p.stopAfterStories, 3);
    EXPECT_TRUE(rig.logHas("no stop-after choice 9"));
}

// Autoplay on, relaxing music off and on: after the second story (its listen counted) the
// evening ends; nothing else plays, the end panel and the countdown show, the app closes and
// a new start finds both listens.
TEST(StopAfter, StopAfterTwoStoriesEndsAfterTheSecondWithBothListensCounted) {
    for (bool relaxing : {false, true}) {
        auto data = test::freshTempDir("stop-after");
        {
            PlayerRig rig(data);
            rig.dm().isAutoplayingOn = true;
            rig.dm().isRelaxingMusicOn = relaxing;
            rig.openAndPlay(Classic, 0);
            ASSERT_EQ(rig.cmd("call StoryPanel.SetStopAfterStories 2"), "");
            std::vector<std::string> heard = runToQuit(rig, 120);
            ASSERT_TRUE(rig.engine().quitRequested()) << relaxing;
            std::vector<std::string> stories;
            for (const auto& c : heard)
                if (c.rfind("classic_", 0) == 0) stories.push_back(c);
            EXPECT_EQ(stories, (std::vector<std::string>{"classic_00", "classic_01"})) << relaxing;
            if (relaxing) EXPECT_NE(heard.back().rfind("classic_", 0), 0u) << "the lullaby came last";
            EXPECT_TRUE(PlayerRig::visible(rig.panel().stopAfterEndPanel)) << relaxing;
            EXPECT_EQ(rig.dm().storyPoints, 2) << relaxing;
            // Switched off in memory for the end (given back when the player is left).
            EXPECT_FALSE(rig.dm().isAutoplayingOn);
        }
        PlayerRig again(data);
        EXPECT_EQ(again.dm().storyPoints, 2) << relaxing;
        EXPECT_EQ(again.dm().storyTracksClassicStories[0]->timeStoryListened, 1) << relaxing;
        EXPECT_EQ(again.dm().storyTracksClassicStories[1]->timeStoryListened, 1) << relaxing;
        EXPECT_EQ(again.dm().storyTracksClassicStories[2]->timeStoryListened, 0) << relaxing;
        // The choice was for that run only.
        EXPECT_EQ(again.panel().stopAfterStories, 0);
        EXPECT_EQ(again.query("state StoryPanel.stopAfterStories"), 0);
        EXPECT_FALSE(again.query("state Platform.prefs").contains("stopAfterStories"));
        std::filesystem::remove_all(data);
    }
}

TEST(StopAfter, LeavingThePlayerAfterTheEndGivesTheSettingsBack) {
    PlayerRig rig;
    rig.dm().isAutoplayingOn = true;
    rig.dm().isRelaxingMusicOn = false;
    rig.openAndPlay(Classic, 0);
    rig.cmd("call StoryPanel.SetStopAfterStories 1");
    ASSERT_TRUE(rig.runUntil([&] { return rig.panel().isQuitAppStarted; }, 60));
    EXPECT_FALSE(rig.dm().isAutoplayingOn);
    rig.panel().BackToMainMenu();
    EXPECT_TRUE(rig.dm().isAutoplayingOn);
    EXPECT_FALSE(rig.panel().isQuitAppStarted);
    EXPECT_FALSE(Mixer::instance().gain().fading());
}

// The last 3 s of the countdown: what the mixer gives falls monotonically to silence and the
// dim grows with it; lifting one finger brings the sound back and takes the dim away.
TEST(GentleEnd, TheCountdownFadesTheSoundOverItsLastThreeSecondsAndATouchCancels) {
    for (bool cancel : {false, true}) {
        PlayerRig rig;
        rig.openAndPlay(Classic, 0);
        rig.cmd("call StoryPanel.SetStopAfterStories 1");
        ASSERT_TRUE(rig.runUntil([&] { return rig.panel().isQuitAppStarted; }, 60));
        StoryPanel& p = rig.panel();
        PulledMixer mixer;
        AudioSource tone(Mixer::instance());
        tone.setClip(test::memoryClip("tone", Mixer::kOutputRate * 20, 0.5f));
        tone.play();
        std::vector<float> samples;
        std::vector<int> dim;
        for (;;) {
            std::vector<float> out = mixer.frame(rig);
            if (p.countdownTimer <= 3.0f) {
                samples.insert(samples.end(), out.begin(), out.end());
                break;
            }
            ASSERT_FLOAT_EQ(out.back(), 0.5f) << "full sound until 12 s, at " << p.countdownTimer;
        }
        while (!rig.engine().quitRequested() && p.isQuitAppStarted) {
            if (cancel && p.countdownTimer < 1.5f) {
                rig.cmd("touch down 0 540 900");
                mixer.frame(rig);
                rig.cmd("touch up 0");
                mixer.frame(rig);
                break;
            }
            std::vector<float> out = mixer.frame(rig);
            samples.insert(samples.end(), out.begin(), out.end());
            dim.push_back(p.countdownDim->image->color.a);
        }
        ASSERT_GT(samples.size(), 1000u);
        for (std::size_t i = 1; i < samples.size(); ++i) ASSERT_LE(samples[i], samples[i - 1]) << "sample " << i;
        for (std::size_t i = 1; i < dim.size(); ++i) ASSERT_GE(dim[i], dim[i - 1]) << "frame " << i;
        if (!cancel) {
            EXPECT_TRUE(rig.engine().quitRequested());
            EXPECT_EQ(samples.back(), 0.0f);
            EXPECT_GE(dim.back(), 250);
            // Silent by the end of the third second, and the app closes within a frame of it.
            EXPECT_EQ(samples.at(3 * Mixer::kOutputRate), 0.0f);
            EXPECT_GT(samples.at(3 * Mixer::kOutputRate - 4000), 0.0f);
            EXPECT_NEAR(double(samples.size()) / Mixer::kOutputRate, 3.0, 0.1);
        } else {
            EXPECT_FALSE(p.isQuitAppStarted);
            EXPECT_GT(samples.back(), 0.0f);
            EXPECT_LT(samples.back(), 0.5f);
            EXPECT_FALSE(PlayerRig::visible(p.countdownDim));
            EXPECT_FLOAT_EQ(mixer.frame(rig).back(), 0.5f);
        }
        tone.stop();
    }
}

// The favourites run with the lullaby not repeated ends after the lullaby: its last 3 s fade
// (a silent 5 s lullaby here, so that a steady tone shows the gain alone).
TEST(GentleEnd, ALullabyThatEndsTheEveningFadesOverItsLastThreeSeconds) {
    PlayerRig rig;
    DataManager& dm = rig.dm();
    dm.lullabies.at(1) = test::memoryClip("silent_lullaby", Mixer::kOutputRate * 5, 0.0f);
    dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[0]);
    dm.isPlayAllFavorites = true;
    dm.repeatLullabyOnFavoriteStories = false;
    rig.open(StoryTypesEnum::FavoriteStories, 0);
    rig.panel().OnClickShortLul();
    ASSERT_TRUE(rig.runUntil([&] { return rig.panel().isRelaxingMusicPlaying; }, 30));
    PulledMixer mixer;
    AudioSource tone(Mixer::instance());
    tone.setClip(test::memoryClip("tone", Mixer::kOutputRate * 200, 0.5f));
    tone.play();
    std::vector<float> fading;
    while (!rig.panel().isQuitAppStarted) {
        float left = 5.0f - rig.position();
        std::vector<float> out = mixer.frame(rig);
        if (left > 3.0f + 1.0f / 30) {
            ASSERT_FLOAT_EQ(out.back(), 0.5f) << "no fade before the last 3 s, " << left << " s left";
        } else {
            fading.insert(fading.end(), out.begin(), out.end());
        }
        ASSERT_LT(fading.size(), std::size_t(Mixer::kOutputRate * 4));
    }
    ASSERT_GT(fading.size(), std::size_t(Mixer::kOutputRate * 2));
    for (std::size_t i = 1; i < fading.size(); ++i) ASSERT_LE(fading[i], fading[i - 1]) << "sample " << i;
    EXPECT_EQ(fading.back(), 0.0f);
    // The countdown keeps the silence (no second fade from full sound).
    for (int i = 0; i < 30; ++i) ASSERT_EQ(mixer.frame(rig).back(), 0.0f) << i;
    tone.stop();
}
