// AudioManager on the managers' object: its players, clips, flags and operations.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "audio/AudioManager.h"
#include "audio/audio_fixtures.h"
#include "engine/scene/actions.h"
#include "engine/log.h"
#include "model/DataManager.h"
#include "support/test_engine.h"

namespace bk {
namespace {

namespace fs = std::filesystem;

// A pack with the config and short clips of distinct lengths (so a clip can be told by its
// length as well as by its name).
fs::path makePack(const fs::path& dir) {
    // The pack sits one level below the test's temporary folder, which is why the fixture's
    // destructor removes the parent path.
    fs::path pack = dir / "audiopack";
    fs::create_directories(pack / "catalogue");
    std::ofstream(pack / "catalogue" / "config.json") << R"({
      "antiCheatingTimerSeconds": 1,
      "lullabies": ["Music/lullaby_long", "Music/lullaby_short", "Music/lullaby_guitar",
                    "Music/lullaby_dreamworld"],
      "personalizedPanelSample": "Music/sample",
      "introClip": "Music/intro", "backgroundMusicClip": "Music/background",
      "dropClip": "Effects/drop",
      "effectClips": ["Effects/unlock_1", "Effects/unlock_2", "Effects/unlock_3"] })";
    const char* clips[] = {"Music/lullaby_long", "Music/lullaby_short", "Music/lullaby_guitar",
                           "Music/lullaby_dreamworld", "Music/sample", "Music/intro",
                           "Music/background", "Effects/drop", "Effects/unlock_1",
                           "Effects/unlock_2", "Effects/unlock_3", "Stories/story"};
    // At 48000 samples a second the first clip lasts 0.1 s and each next one 0.01 s more. The
    // sixth, the intro, has 4800 + 5 * 480 = 7200 samples (0.15 s); the twelfth, the story, has
    // 10080 (0.21 s). Reordering the list changes the lengths that tests below rely on.
    std::size_t samples = 4800;
    for (const char* c : clips) {
        // The config names a clip without the "audio" folder and the ".flac" ending. A failed
        // ASSERT in the helper leaves only the helper, so the loop goes on to the next clip.
        test::writeFlacOrFail(pack / "audio" / (std::string(c) + ".flac"), test::exactRamp(samples));
        samples += 480;
    }
    return pack;
}

class AudioManagerTest : public ::testing::Test {
protected:
    // The pack has to be on disk before the engine is built on it, so `pack` must stay declared
    // ahead of `te`: members are initialised in the order of declaration.
    AudioManagerTest() : pack(makePack(test::freshTempDir("am"))), te(pack, "am") {
        auto scene = te.makeScene("Main");
        Element* scripts = scene->root().addChild(std::make_unique<Element>("ScriptsManager"));
        data = static_cast<DataManager*>(scripts->addComponent(std::make_unique<DataManager>()));
        am = static_cast<AudioManager*>(scripts->addComponent(std::make_unique<AudioManager>()));
        te.start(std::move(scene));
        te.frames(1);
        // The config does not name the story clip, so the manager never loads it; tests put it on
        // the manager themselves.
        story = AudioClip::fromResource(te.platform.resources, "Stories/story");
    }
    ~AudioManagerTest() override { fs::remove_all(pack.parent_path()); }

    // Turns seconds into whole frames at 30 a second: 0.1 becomes 3 frames and 1 becomes 30.
    // Rounding keeps 0.1 * 30 from being cut to 2.
    void wait(double seconds) { te.frames(int(std::lround(seconds * 30))); }
    // Gives an empty name when the player has no clip, so a comparison fails cleanly and no null
    // clip is dereferenced.
    std::string bgClip() { return am->backgroundMusicSource.clip() ? am->backgroundMusicSource.clip()->name() : ""; }

    fs::path pack;
    test::TestEngine te;
    DataManager* data = nullptr;
    AudioManager* am = nullptr;
    AudioClipPtr story;
};

// A clip's name is the last part of its path: "Music/intro" becomes "intro". The four lullabies
// are told apart by their position in the config list: long, short, guitar, dream world.
TEST_F(AudioManagerTest, ClipsComeFromThePackConfig) {
    EXPECT_EQ(am->introMusicClip->name(), "intro");
    EXPECT_EQ(am->backgroungMusicAudioClip->name(), "background");
    EXPECT_EQ(am->storyPointSound->name(), "drop");
    EXPECT_EQ(am->longLullabieAudioClip->name(), "lullaby_long");
    EXPECT_EQ(am->shortLullabieAudioClip->name(), "lullaby_short");
    EXPECT_EQ(am->guitarLullabieAudioClip->name(), "lullaby_guitar");
    EXPECT_EQ(am->dreamWorldLulAudioClip->name(), "lullaby_dreamworld");
    ASSERT_EQ(am->itemUnlockSounds.size(), 3u);
    EXPECT_EQ(am->itemUnlockSounds[1]->name(), "unlock_2");
    EXPECT_FALSE(am->audioTrackStartedPlaying || am->introStartedPlaying || am->isLoopEnabled);
}

TEST_F(AudioManagerTest, PlayAudioTrackAlwaysStartsAtZeroAndSilencesTheMenus) {
    data->isBackgroundMusicEnabled = true;
    // Started first so that the story has music to silence.
    am->PlayBackgroundMusic();
    // PlayAudioTrack takes its clip from this field, so it has to be set before the call.
    am->musicClip = story;
    am->PlayAudioTrack();
    EXPECT_FALSE(am->backgroundMusicSource.isPlaying());
    EXPECT_TRUE(am->audioTrackStartedPlaying);
    EXPECT_EQ(am->musicClipMaxLength, story->length());
    wait(0.1);
    am->PauseAudioTrack();
    EXPECT_FALSE(am->audioTrackStartedPlaying);
    // Three frames make 0.1 s, well inside the 0.21 s story, and pausing keeps that position.
    EXPECT_FLOAT_EQ(am->musicSource.time(), 0.1f);
    am->PlayAudioTrack();  // the same clip paused half-way: from 0 again
    EXPECT_EQ(am->musicSource.time(), 0.0f);
    EXPECT_TRUE(am->musicSource.isPlaying());
    wait(1);
    // One second is far past the end of the story. The position stays at the full length and does
    // not fall back to 0, and it equals musicClipMaxLength exactly, with no tolerance.
    EXPECT_EQ(am->musicSource.time(), am->musicClipMaxLength);  // the player's end check
    EXPECT_FALSE(am->musicSource.isPlaying());
}

TEST_F(AudioManagerTest, ContinueResumesAtThePositionAndStopsOnlyPlayingMusic) {
    am->musicClip = story;
    am->PlayAudioTrack();
    am->PauseAudioTrack();
    // The alert sound serves as a witness: it is still playing afterwards, so continuing a story
    // leaves the other players alone.
    am->PlayAlertSound();
    am->ContinueAudioTrack(0.05f);  // no background music: nothing else changes
    EXPECT_TRUE(am->musicSourceAlert.isPlaying());
    EXPECT_FLOAT_EQ(am->musicSource.time(), 0.05f);
    EXPECT_TRUE(am->audioTrackStartedPlaying);
    am->PauseAudioTrack();
    // Second round, now with background music playing, which continuing the story has to stop.
    data->isBackgroundMusicEnabled = true;
    am->PlayBackgroundMusic();
    am->ContinueAudioTrack(0.05f);
    EXPECT_FALSE(am->backgroundMusicSource.isPlaying());
    wait(0.1);
    // Resumed at 0.05 and played for 0.1 s gives 0.15, still short of the story's 0.21 s end.
    EXPECT_FLOAT_EQ(am->musicSource.time(), 0.15f);
    am->StopAudioTrack();
    // Stopping rewinds to 0, unlike pausing, which keeps the position.
    EXPECT_EQ(am->musicSource.time(), 0.0f);
    EXPECT_FALSE(am->audioTrackStartedPlaying);
}

TEST_F(AudioManagerTest, BackgroundMusicObeysTheSettingButIsAlwaysPutOnItsPlayer) {
    // With the setting off the clip is still put on the player, but it does not start.
    data->isBackgroundMusicEnabled = false;
    am->PlayBackgroundMusic();
    EXPECT_EQ(bgClip(), "background");
    EXPECT_FALSE(am->backgroundMusicSource.isPlaying());
    data->isBackgroundMusicEnabled = true;
    am->PlayBackgroundMusic();
    EXPECT_TRUE(am->backgroundMusicSource.isPlaying());
    // The background clip lasts 0.16 s, so one second covers about six rounds of it.
    wait(1);  // longer than the clip: it repeats
    EXPECT_TRUE(am->backgroundMusicSource.isPlaying());
    am->StopBackgroundMusic();
    EXPECT_FALSE(am->backgroundMusicSource.isPlaying());
}

TEST_F(AudioManagerTest, LullabyPreviewReplacesTheMusicAndTheMusicReplacesItAgain) {
    data->isBackgroundMusicEnabled = true;
    am->PlayBackgroundMusic();
    const std::pair<LullabiesEnum, const char*> previews[] = {
        {LullabiesEnum::ShortLullaby, "lullaby_short"},
        {LullabiesEnum::LongLullaby, "lullaby_long"},
        {LullabiesEnum::GuitarLullaby, "lullaby_guitar"},
        {LullabiesEnum::DreamWorldLullaby, "lullaby_dreamworld"}};
    for (auto [lul, name] : previews) {
        // Stopping first means that isPlaying below can be true only because the preview itself
        // started the player.
        am->StopBackgroundMusic();
        am->PlayLullabiesMusic(lul);
        EXPECT_EQ(bgClip(), name);
        EXPECT_TRUE(am->backgroundMusicSource.isPlaying());
    }
    // Moves 0.1 s into the last preview, whose clip lasts 0.13 s, so that a restart by the next
    // two calls would show as a position of 0.
    wait(0.1);
    // Neither NoLullaby nor 7, a value outside the previews above, has a clip. Both calls leave
    // the clip, its playing state and its position as they were.
    am->PlayLullabiesMusic(LullabiesEnum::NoLullaby);
    am->PlayLullabiesMusic(LullabiesEnum(7));
    EXPECT_EQ(bgClip(), "lullaby_dreamworld");
    EXPECT_TRUE(am->backgroundMusicSource.isPlaying());
    EXPECT_FLOAT_EQ(am->backgroundMusicSource.time(), 0.1f);
    am->PlayBackgroundMusic();
    EXPECT_EQ(bgClip(), "background");
    // Going back to the background music starts it from its beginning and does not carry over the
    // 0.1 s of the preview.
    EXPECT_EQ(am->backgroundMusicSource.time(), 0.0f);
}

TEST_F(AudioManagerTest, IntroPlaysOnTheStoryPlayer) {
    am->PlayIntroMusicClip();
    EXPECT_TRUE(am->introStartedPlaying);
    EXPECT_EQ(am->musicSource.clip(), am->introMusicClip);
    EXPECT_EQ(am->musicClipMaxLength, am->introMusicClip->length());
    // The intro shares the player and the length field with stories but has its own flag. Code
    // that asks whether a story is playing has to look at audioTrackStartedPlaying, not at the
    // player.
    EXPECT_FALSE(am->audioTrackStartedPlaying);
}

TEST_F(AudioManagerTest, HiddenStorySoundIsTheSecondEffectAchievementSoundAnyOfThem) {
    std::set<std::string> heard;
    // The achievement sound is picked at random. If the three are equally likely, the chance that
    // 200 draws miss one is about 3 * (2/3)^200, so the exact set below is a steady expectation.
    for (int i = 0; i < 200; ++i) {
        am->PlayHIddenStoryUnlockedSound();
        // Checked in each round, because the hidden-story sound is fixed at index 1 and must not
        // vary with the random one.
        EXPECT_EQ(am->unlocksAudioSource.clip(), am->itemUnlockSounds[1]);
        am->PlayAchivementUnlockedSound();
        EXPECT_TRUE(am->achivementUnlockedSource.isPlaying());
        heard.insert(am->achivementUnlockedSource.clip()->name());
        te.frames(1);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"unlock_1", "unlock_2", "unlock_3"}));
}

TEST_F(AudioManagerTest, EffectsStartAgainFromTheirBeginning) {
    am->PlayAlertSound();
    // The drop clip lasts 0.17 s, so after one second it is over and the second call has to start
    // it afresh.
    wait(1);  // the drop sound has ended
    EXPECT_FALSE(am->musicSourceAlert.isPlaying());
    am->PlayAlertSound();
    EXPECT_TRUE(am->musicSourceAlert.isPlaying());
    EXPECT_EQ(am->musicSourceAlert.time(), 0.0f);
}

TEST_F(AudioManagerTest, DriverReachesPlayersFlagsAndOperations) {
    Scene& scene = *te.engine.scene();
    // Operations are called by name with JSON arguments; 3 selects the guitar lullaby, as the dump
    // below shows.
    ASSERT_TRUE(callOperation(scene, "AudioManager.PlayLullabiesMusic", {Json(3)}));
    ASSERT_TRUE(callOperation(scene, "AudioManager.PlayIntroMusicClip", {}));
    // Three frames at 30 a second put the player at exactly the 0.1 in the dump.
    te.frames(3);
    Inspector in = inspectorOf(*am);
    // Compares the whole text, so the names, order and number format of the player's inspected
    // fields are fixed here too.
    EXPECT_EQ(in.fieldRef("backgroundMusicSource")->get().dump(),
              R"({"clip":"lullaby_guitar","time":0.1,"isPlaying":true})");
    EXPECT_EQ(in.fieldRef("musicSource")->get()["clip"], "intro");
    EXPECT_EQ(in.fieldRef("introStartedPlaying")->get(), true);
    // The intro is the sixth clip written by makePack, so it is five steps of 480 longer than the
    // first.
    EXPECT_EQ(in.fieldRef("introMusicClip")->get()["samples"], 4800 + 5 * 480);
    for (const char* op : {"PlayAudioTrack", "PauseAudioTrack", "StopAudioTrack", "ContinueAudioTrack",
                           "PlayBackgroundMusic", "StopBackgroundMusic", "PlayAlertSound",
                           "PlayAchivementUnlockedSound", "PlayHIddenStoryUnlockedSound",
                           "CombineAudioClips"}) {
        // Only asks about each operation and expects an empty answer; none of them is carried out
        // here.
        EXPECT_EQ(checkOperation(scene, std::string("AudioManager.") + op), "") << op;
    }
}

TEST(AudioManagerPack, MissingClipFilesAreLoggedAndTheManagerCarriesOn) {
    auto dir = test::freshTempDir("am-missing");
    fs::create_directories(dir / "pack" / "catalogue");
    // Neither named clip has a file, and the single effect entry leaves no second one for the
    // hidden-story sound. The element has no DataManager either.
    std::ofstream(dir / "pack" / "catalogue" / "config.json")
        << R"({"introClip": "Music/nowhere", "effectClips": ["Effects/a"]})";
    test::TestEngine te(dir / "pack", "am-missing");
    auto scene = te.makeScene("Main");
    Element* scripts = scene->root().addChild(std::make_unique<Element>("ScriptsManager"));
    auto* am = static_cast<AudioManager*>(scripts->addComponent(std::make_unique<AudioManager>()));
    // Emptied just before the start, so a line naming "nowhere" must come from loading this pack.
    Log::takeRecent();
    te.start(std::move(scene));
    bool named = false;
    for (const auto& l : Log::takeRecent()) named = named || l.text.find("nowhere") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(am->introMusicClip, nullptr);
    // These calls meet a null intro clip, a missing effect and a null story clip in turn. Each
    // must return without crashing, and the frames that follow must cope with players that have
    // nothing to play.
    am->PlayIntroMusicClip();
    am->PlayHIddenStoryUnlockedSound();
    am->musicClip = nullptr;
    am->PlayAudioTrack();
    te.frames(2);
    EXPECT_FALSE(am->musicSource.isPlaying());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bk
