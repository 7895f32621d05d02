// Start-up: defaults, the preference keys, the story-state and profiles files, and the
// delayed routine that rebuilds favourites and writes the story-state files.

#include <gtest/gtest.h>

#include "storage/Preferences.h"
#include "model/state_app.h"

using namespace bk;
using bk::test::StateApp;

namespace {

// Boots DataManager over the fixture pack through StateApp and checks the fields, log lines and
// data files it leaves. Most tests write preference values, boot again over the same folder and
// read what the second run made of them. boot() runs no frames, so anything seen right after it
// comes from awake and start; the delayed routine's effects need seconds() or bootAndSettle().
// Each boot() destroys the previous Platform and DataManager, so references into them must be
// taken again afterwards. kStateFiles is in alphabetical order because dataFiles() sorts its
// result before the comparison.
const std::vector<std::string> kStateFiles = {
    "bibleStoriesXml.xml",        "classicStoriesXml.xml", "greekStoriesXml.xml", "originalStoriesXml.xml",
    "personalizedStoriesXml.xml", "worldStoriesXml.xml",   "youngestStoriesXml.xml"};

}  // namespace

TEST(StartUp, FreshInstallHasEveryDefault) {
    StateApp app;
    app.boot();
    DataManager& d = *app.dm;
    EXPECT_EQ(d.storyTracksClassicStories.size(), 5u);
    EXPECT_EQ(d.storyTracksPersonalizedStories.size(), 6u);
    EXPECT_EQ(d.storyTracksGreekStories[2]->storyType, 7);
    EXPECT_EQ(d.profiles.size(), 1u);
    EXPECT_EQ(d.achivements.size(), 3u);
    EXPECT_EQ(d.books.size(), 1u);
    EXPECT_EQ(d.antiCheatingTimerSeconds, 30);
    EXPECT_EQ(d.storyPoints, 0);
    EXPECT_EQ(d.activeProfileIndex, 0);
    EXPECT_TRUE(d.isAutoplayingOn);
    EXPECT_TRUE(d.isIntroOptionActive);
    EXPECT_TRUE(d.isLockScreen);
    EXPECT_TRUE(d.isBackgroundMusicEnabled);
    EXPECT_FALSE(d.isRelaxingMusicOn);
    EXPECT_EQ(d.lullabyType, LullabiesEnum::LongLullaby);
    EXPECT_TRUE(d.repeatLullabyOnFavoriteStories);
    EXPECT_EQ(d.showRatingPanel, 15);
    // The flags are joined with ||, so a single flag that starts out true fails the whole check,
    // without saying which one.
    EXPECT_FALSE(d.isTutorialBeenPlayed || d.isSharedOnce || d.isRated || d.isNewStuffPanelShownOnce ||
                 d.isDropsPanelShownOnce || d.isSilentWarningPanelShownOnce || d.isPersBookChecked ||
                 d.isPresentBoxChecked || d.isBackgroudModeBoxChecked || d.is30DropsCollected);
    EXPECT_EQ(d.selectedStoryType, StoryTypesEnum::ClassicStories);
    EXPECT_EQ(d.selectedStoryId, 0);
    EXPECT_EQ(d.storyOrderId, 0);
    EXPECT_EQ(d.numberOfStoriesInCurrentStoryType, 0);
    EXPECT_EQ(d.editProfileIndex, 0);
    EXPECT_EQ(d.temporaryProfileIndex, 0);
    EXPECT_EQ(d.showRatingPanelCounter, 0);
    EXPECT_FALSE(d.isEditProfile || d.isPlayAllFavorites || d.isTutorialStartedFromProfileMenu ||
                 d.isBkgTutorialStartedFromProfileMenu);
    for (const auto& s : d.storyTracksClassicStories) {
        EXPECT_EQ(s->timeStoryListened, 0);
        EXPECT_FALSE(s->isStoryFavorited || s->isClickedOnOnce || s->isPersonalizedAudioTrackGenerated);
    }
    EXPECT_TRUE(d.storyTracksFavoriteStories.empty());
    EXPECT_EQ(app.engine->targetFrameRate(), 30);
    EXPECT_FALSE(app.platform->screen.sleepTimeoutSeconds.has_value());
}

TEST(StartUp, StoryStateFilesAppearFourSecondsAfterLoadAndNothingBefore) {
    StateApp app;
    app.boot();
    // At 30 frames a second, 3.9 s is 117 frames, just short of the 120 that make four seconds.
    app.seconds(3.9);
    EXPECT_TRUE(app.dataFiles().empty());
    // The title still holds its placeholders because names are filled in by the delayed routine;
    // after bootAndSettle() another test finds "Ana i Ana" in such a title.
    EXPECT_EQ(app.dm->storyTracksPersonalizedStories[0]->storyName, "Avantura 0: placeholder i placeholder");
    // Reading a default must not store it, so the preferences stay empty both here and after the
    // files are written.
    EXPECT_TRUE(app.platform->prefs.all().empty());
    // Another 6 frames bring the total to 123, past the four-second mark.
    app.seconds(0.2);
    EXPECT_EQ(app.dataFiles(), kStateFiles);
    EXPECT_TRUE(app.platform->prefs.all().empty());
    // readData() returns "<missing>" for an absent file, which would also lack this text, so the
    // check relies on the file list compared above.
    EXPECT_EQ(app.readData("personalizedStoriesXml.xml").find("IsStoryFavorited"), std::string::npos);
}

TEST(StartUp, PreferenceKeysAreCopiedWithTheirConversions) {
    StateApp app;
    app.boot();
    // This reference belongs to the current Platform and must not be used after the next boot().
    PreferenceStore& p = app.platform->prefs;
    p.setInt("points", 41);
    p.setInt("isAutoplayOn", 0);
    p.setInt("isBackgroundMusicEnabled", 0);
    // A stored number other than 0 or 1 still reads as true: 7 turns the flag on.
    p.setInt("isRelaxingMusicOn", 7);
    p.setInt("isLockScreenActive", 0);
    p.setInt("isIntroOptionActive", 0);
    p.setInt("isTutorialBeenPlayed", 1);
    p.setInt("lullabyChoosen", 3);
    p.setInt("activeProfileIndex", 0);
    p.setInt("isNewStuffPanelShownOnce23", 1);
    p.setInt("isBackgroudPopoutChecked", 1);
    p.setInt("isPersBookPopoutChecked", 1);
    app.boot();
    DataManager& d = *app.dm;
    EXPECT_EQ(d.storyPoints, 41);
    EXPECT_FALSE(d.isAutoplayingOn);
    EXPECT_FALSE(d.isBackgroundMusicEnabled);
    EXPECT_TRUE(d.isRelaxingMusicOn);
    EXPECT_FALSE(d.isLockScreen);
    EXPECT_FALSE(d.isIntroOptionActive);
    EXPECT_TRUE(d.isTutorialBeenPlayed);
    EXPECT_EQ(d.lullabyType, LullabiesEnum::GuitarLullaby);
    EXPECT_TRUE(d.isNewStuffPanelShownOnce);
    EXPECT_TRUE(d.isBackgroudModeBoxChecked);
    EXPECT_TRUE(d.isPersBookChecked);
    // Its key was not written above, so the default has to survive next to the neighbouring flags
    // that were set.
    EXPECT_FALSE(d.isPresentBoxChecked);
}

TEST(StartUp, StoredLullabyOutsideTheChoicesBecomesTheShortOne) {
    // The accepted values have a gap: 2 lies between valid choices yet is refused, just like 7 and
    // -1.
    for (int stored : {0, 1, 2, 3, 4, 7, -1}) {
        StateApp app;
        app.boot();
        app.platform->prefs.setInt("lullabyChoosen", stored);
        // Empties the log so that the count below covers only the second boot.
        Log::takeRecent();
        app.boot();
        bool valid = stored == 0 || stored == 1 || stored == 3 || stored == 4;
        EXPECT_EQ(app.dm->lullabyType, valid ? static_cast<LullabiesEnum>(stored) : LullabiesEnum::ShortLullaby)
            << stored;
        EXPECT_EQ(test::logLinesWith("WRong enum type"), valid ? 0 : 1) << stored;
    }
}

TEST(StartUp, PrefsPairsUseTheExactKeys) {
    StateApp app;
    app.boot();
    Preferences(app.platform->prefs).set(Pref::Lullaby, 4);
    Preferences(app.platform->prefs).set(Pref::BackgroundModeChecked, 1);
    Preferences(app.platform->prefs).set(Pref::NewStuffPanel, 1);
    Preferences(app.platform->prefs).set(Pref::LockScreen, 0);
    Preferences(app.platform->prefs).set(Pref::PersPopoutChecked, 1);
    Preferences(app.platform->prefs).set(Pref::PresentBoxChecked, 1);
    Preferences(app.platform->prefs).set(Pref::Autoplay, 0);
    // at() throws on a missing key, so a misspelt key fails the test instead of reading as 0.
    const auto& all = app.platform->prefs.all();
    EXPECT_EQ(all.at("lullabyChoosen"), 4);
    EXPECT_EQ(all.at("isBackgroudPopoutChecked"), 1);
    EXPECT_EQ(all.at("isNewStuffPanelShownOnce23"), 1);
    EXPECT_EQ(all.at("isLockScreenActive"), 0);
    EXPECT_EQ(all.at("isPersBookPopoutChecked"), 1);
    EXPECT_EQ(all.at("isPresentBoxPopoutChecked"), 1);
    EXPECT_EQ(all.at("isAutoplayOn"), 0);
    EXPECT_EQ(Preferences(app.platform->prefs).get(Pref::DropsPanel), 0);  // absent key
    // Every write reaches the disk at once: a killed app (no quit) finds them again.
    app.stop(false);
    app.boot();
    EXPECT_EQ(app.dm->lullabyType, LullabiesEnum::DreamWorldLullaby);
    EXPECT_FALSE(app.dm->isAutoplayingOn);
}

// A stored active profile that is not in the list (the profiles file was lost, or a
// deletion left it behind): the first child is used, with a warning, and nothing indexes
// outside the list.
TEST(StartUp, StoredActiveProfileOutsideTheListBecomesTheFirst) {
    // A fresh install has one profile, so 1 is the first index past the end, 7 lies far beyond it
    // and -1 lies before it.
    for (int stored : {7, 1, -1}) {
        StateApp app;
        app.boot();
        app.platform->prefs.setInt("activeProfileIndex", stored);
        Log::takeRecent();
        // The title check needs the delayed routine to have run, so boot() alone would not be
        // enough here.
        app.bootAndSettle();
        DataManager& d = *app.dm;
        EXPECT_EQ(d.activeProfileIndex, 0) << stored;
        // At least one warning is required, not exactly one, so the fallback may be reported more
        // than once.
        EXPECT_GE(test::logLinesWith("using profile 0"), 1) << stored;
        EXPECT_EQ(d.storyTracksPersonalizedStories[2]->personalizedProfileIndex, 0) << stored;
        EXPECT_EQ(d.storyTracksPersonalizedStories[2]->storyName, "Avantura 2: Ana i Ana") << stored;
        d.selectedStoryType = StoryTypesEnum::PersonalisedStories;
        d.numberOfStoriesInCurrentStoryType = 6;
        // Position 5 is the last of six stories, so the next one wraps round to 0.
        EXPECT_EQ(d.GetNextStoryPosition(5), 0) << stored;
    }
}

TEST(StartUp, StoredVolumeCeilingIsKeptWithinThirtyToHundred) {
    struct Case { int stored, read; bool warned; };
    // Both ends are inclusive: 30 and 100 pass silently, while 29 becomes 30 and 101 becomes 100,
    // each with a warning.
    for (Case c : {Case{100, 100, false}, Case{30, 30, false}, Case{64, 64, false}, Case{29, 30, true},
                   Case{0, 30, true}, Case{-5, 30, true}, Case{101, 100, true}, Case{100000, 100, true}}) {
        StateApp app;
        app.boot();
        // With no key stored the ceiling is 100, so the first boot must show that before a value
        // is written.
        EXPECT_EQ(app.dm->volumeCeiling, 100);
        app.platform->prefs.setInt("volumeCeiling", c.stored);
        Log::takeRecent();
        app.boot();
        EXPECT_EQ(app.dm->volumeCeiling, c.read) << c.stored;
        // Counts each line that mentions the key, so a value within range must not be logged under
        // that name at all.
        EXPECT_EQ(test::logLinesWith("volumeCeiling"), c.warned ? 1 : 0) << c.stored;
    }
}
