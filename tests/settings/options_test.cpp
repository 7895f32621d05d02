// The options tab through the real screen: switches, lullabies with their preview, and what
// reaches the preference store.
#include "settings_rig.h"

using namespace bk;
using test::SettingsScreen;

namespace {

constexpr const char* kOn = "Sprites/option_on";
constexpr const char* kOff = "Sprites/option_off";
constexpr const char* kLockScreenImage =
    "optionsPanel/Scroll View/Viewport/Content/OptionsHolder/Button_LockScreen/Image";

// Ties together the four places where one setting appears, so that a single loop can tap it, look
// at it and find it stored. The preference key and the field may differ in name, as with
// isAutoplayOn and isAutoplayingOn.
struct Switch {
    const char* control;  // what a finger taps
    const char* picture;  // where the state shows
    const char* key;      // preference key
    // A pointer to a member, applied as s.data->*sw.setting, so the same entry works with the data
    // of every new screen.
    bool DataManager::*setting;
};

const Switch kSwitches[] = {
    {"backgroundMusicButton", "backgroundMusicButton/Image", "isBackgroundMusicEnabled", &DataManager::isBackgroundMusicEnabled},
    {"autoplayButton", "autoplayButton/Image", "isAutoplayOn", &DataManager::isAutoplayingOn},
    {"relaxingMusicButton", "relaxingMusicButton/Image", "isRelaxingMusicOn", &DataManager::isRelaxingMusicOn},
    {"optionsPanel/Scroll View/Viewport/Content/OptionsHolder/Button_LockScreen", kLockScreenImage,
     "isLockScreenActive", &DataManager::isLockScreen},
    {"introButton", "introButton/Image", "isIntroOptionActive", &DataManager::isIntroOptionActive},
};

// A lullaby's button, the value that choosing it sets, and the clip name the player reports while
// it is previewed.
struct Lullaby {
    const char* button;
    LullabiesEnum value;
    const char* clip;
};

const Lullaby kLullabies[] = {
    {"shortLulButton", LullabiesEnum::ShortLullaby, "lullaby_short"},
    {"longLulButton", LullabiesEnum::LongLullaby, "lullaby_long"},
    {"soloGuitarLulButton", LullabiesEnum::GuitarLullaby, "lullaby_guitar"},
    {"dreamWorldLulButton", LullabiesEnum::DreamWorldLullaby, "lullaby_dreamworld"},
};

std::string markOf(SettingsScreen& s, const char* button) { return s.picture(std::string(button) + "/Image"); }

}  // namespace

TEST(SettingsOptions, AFreshInstallShowsEverySwitchOnButRelaxingMusicAndTheLongLullabyMarked) {
    SettingsScreen s;
    ASSERT_TRUE(s.ready());
    for (const Switch& sw : kSwitches) {
        // Relaxing music is the one switch that starts off. The key is made a std::string so that
        // the text is compared and not two pointers.
        bool on = std::string(sw.key) != "isRelaxingMusicOn";
        EXPECT_EQ(s.picture(sw.picture), on ? kOn : kOff) << sw.key;
    }
    for (const Lullaby& l : kLullabies) {
        // Expects exactly one mark among the four, so a second oval left on fails as well.
        EXPECT_EQ(markOf(s, l.button), l.value == LullabiesEnum::LongLullaby ? "Sprites/oval_on" : "Sprites/oval_off")
            << l.button;
    }
    EXPECT_TRUE(s.element("firstLink")["visible"]);
    EXPECT_TRUE(s.element("secondLink")["visible"]);
    EXPECT_TRUE(s.element("optionsPanel")["visible"]) << "the screen opens on the options tab";
    EXPECT_FALSE(s.element("namingPanel")["visible"]);
}

TEST(SettingsOptions, EachSwitchInvertsItsSettingAndItsPictureAndIsStoredWhenTheScreenIsLeft) {
    for (const Switch& sw : kSwitches) {
        // A new screen for each switch starts without stored settings; the check for a missing key
        // below depends on that, because the previous round wrote every key.
        SettingsScreen s;
        bool before = s.data->*sw.setting;
        ASSERT_EQ(s.tap(sw.control), "") << sw.control;
        EXPECT_EQ(s.data->*sw.setting, !before) << sw.key;
        EXPECT_EQ(s.picture(sw.picture), before ? kOff : kOn) << sw.key;
        EXPECT_FALSE(s.prefs().contains(sw.key)) << "stored only when the screen is left: " << sw.key;

        ASSERT_EQ(s.tap(sw.control), "");
        EXPECT_EQ(s.data->*sw.setting, before) << sw.key;
        EXPECT_EQ(s.picture(sw.picture), before ? kOn : kOff) << sw.key;
        // The third tap leaves the setting inverted. For a switch that starts on, the taps give
        // off, on, off, and 0 is stored; for relaxing music they end in on and 1.
        ASSERT_EQ(s.tap(sw.control), "");

        ASSERT_EQ(s.run("call ProfilePanel.BackToMainMenu"), "");
        Json prefs = s.prefs();
        // The default of -1 tells a key that was not written from a stored 0.
        EXPECT_EQ(prefs.value(sw.key, -1), before ? 0 : 1) << sw.key;
        // Leaving writes all six values, not only the one that was touched.
        for (const char* key : {"isAutoplayOn", "isBackgroundMusicEnabled", "isIntroOptionActive",
                                "isRelaxingMusicOn", "lullabyChoosen", "isLockScreenActive"}) {
            EXPECT_TRUE(prefs.contains(key)) << "every setting is written: " << key;
        }
    }
}

TEST(SettingsOptions, TheBackgroundMusicSwitchStopsAndStartsTheMenuMusic) {
    SettingsScreen s;
    ASSERT_TRUE(s.player()["isPlaying"]) << "the main screen started it";
    ASSERT_EQ(s.tap("backgroundMusicButton"), "");
    EXPECT_FALSE(s.player()["isPlaying"]);
    // A few more frames show that nothing in the regular updates starts the music again while the
    // switch is off.
    s.run("frames 5");
    EXPECT_FALSE(s.player()["isPlaying"]);
    ASSERT_EQ(s.tap("backgroundMusicButton"), "");
    Json player = s.player();
    EXPECT_TRUE(player["isPlaying"]);
    // Switching on again has to play the menu's own clip, not merely whatever the player held
    // last.
    EXPECT_EQ(player["clip"], s.audio->backgroungMusicAudioClip->name());
}

TEST(SettingsOptions, ChoosingALullabyMarksItTurnsRelaxingMusicOnAndPreviewsItInsteadOfTheMenuMusic) {
    for (const Lullaby& l : kLullabies) {
        SettingsScreen s;
        ASSERT_EQ(s.tap(l.button), "") << l.button;
        EXPECT_EQ(s.data->lullabyType, l.value);
        // On a fresh install this setting is off, so it is the choice of a lullaby that turns it
        // on.
        EXPECT_TRUE(s.data->isRelaxingMusicOn);
        EXPECT_EQ(s.picture("relaxingMusicButton/Image"), kOn);
        EXPECT_TRUE(s.panel->isLullabieListening);
        for (const Lullaby& other : kLullabies) {
            EXPECT_EQ(markOf(s, other.button), other.value == l.value ? "Sprites/oval_on" : "Sprites/oval_off")
                << l.button << " chosen, " << other.button;
        }
        // Gives the preview time to advance, since the position checked below must be greater than
        // 0.
        s.run("frames 3");
        Json player = s.player();
        EXPECT_EQ(player["clip"], l.clip);
        EXPECT_TRUE(player["isPlaying"]);
        EXPECT_GT(player["time"].get<double>(), 0.0);
        // The preview shares the player of the menu music, which is why starting one replaces the
        // other; the source for stories stays silent.
        EXPECT_FALSE(s.audio->musicSource.isPlaying()) << "the preview is not on the story player";

        ASSERT_EQ(s.run("call ProfilePanel.BackToMainMenu"), "");
        // The choice is stored as the number of its enum value, so reordering LullabiesEnum would
        // change the meaning of settings already saved.
        EXPECT_EQ(s.prefs().value("lullabyChoosen", -1), static_cast<int>(l.value));
        EXPECT_EQ(s.prefs().value("isRelaxingMusicOn", -1), 1);
    }
}

// Which actions end a running preview, with the menu music's switch on and off.
TEST(SettingsOptions, APreviewIsEndedByTheProfilesTabBackAndTheReplaysButNotByTheOptionsTab) {
    // An action during a running preview and whether it ends the preview. Each is run with the
    // menu music on and off, ten combinations in all.
    struct Case {
        const char* action;
        bool ends;
    };
    // The actions are called directly instead of tapped. The options tab is already shown here and
    // its button would refuse a tap, but its method must still leave the preview running.
    const Case cases[] = {
        {"call ProfilePanel.OnClickTabNaming", true},
        {"call ProfilePanel.BackToMainMenu", true},
        {"call ProfilePanel.OnClickStartTutorialAgain", true},
        {"call ProfilePanel.OnClickStartBackgorundModeTutorialAgain", true},
        {"call ProfilePanel.OnClickTabOptions", false},
    };
    for (bool music : {true, false}) {
        for (const Case& c : cases) {
            SettingsScreen s;
            // Switched off before the lullaby is chosen, because switching it off afterwards would
            // silence the preview that this test needs.
            if (!music) {
                ASSERT_EQ(s.tap("backgroundMusicButton"), "");
            }
            ASSERT_EQ(s.tap("soloGuitarLulButton"), "");
            ASSERT_EQ(s.run(c.action), "") << c.action;
            s.run("frames 2");
            Json player = s.player();
            std::string what = std::string(c.action) + (music ? ", music on" : ", music off");
            EXPECT_EQ(s.panel->isLullabieListening, !c.ends) << what;
            if (!c.ends) {
                EXPECT_EQ(player["clip"], "lullaby_guitar") << what;
                EXPECT_TRUE(player["isPlaying"]) << what;
            } else {
                // The menu's clip returns to the player in both cases, but plays only if its
                // switch is on. Checking the clip alone would not tell these apart.
                EXPECT_EQ(player["clip"], s.audio->backgroungMusicAudioClip->name()) << what;
                EXPECT_EQ(player["isPlaying"].get<bool>(), music) << what;
            }
        }
    }
}

TEST(SettingsOptions, TurningTheMenuMusicOffDuringAPreviewSilencesThePreviewToo) {
    SettingsScreen s;
    ASSERT_EQ(s.tap("dreamWorldLulButton"), "");
    ASSERT_TRUE(s.player()["isPlaying"]);
    // The switch acts on the player that the preview uses, so turning the menu music off stops the
    // lullaby as well.
    ASSERT_EQ(s.tap("backgroundMusicButton"), "");
    EXPECT_FALSE(s.player()["isPlaying"]);
    // Going to the naming tab ends the preview, the moment at which the menu music would otherwise
    // come back.
    ASSERT_EQ(s.tap("tabNamingButton"), "");
    s.run("frames 2");
    EXPECT_FALSE(s.player()["isPlaying"]) << "the switch is off: silence stays";
}

TEST(SettingsOptions, TheReplayButtonsAskTheMainScreenForTheTutorialOrTheNoticeAndHandOver) {
    // A replay button and the flag it raises for the main screen, which is how the request
    // outlasts the closing of this screen.
    struct Case {
        const char* action;
        bool DataManager::*flag;
    };
    const Case cases[] = {
        {"call ProfilePanel.OnClickStartTutorialAgain", &DataManager::isTutorialStartedFromProfileMenu},
        {"call ProfilePanel.OnClickStartBackgorundModeTutorialAgain", &DataManager::isBkgTutorialStartedFromProfileMenu},
    };
    for (const Case& c : cases) {
        SettingsScreen s;
        // The naming tab builds the profile rows. Without this step the list would be empty from
        // the start, and the check that leaving clears it would show nothing.
        ASSERT_EQ(s.run("call ProfilePanel.OnClickTabNaming"), "");
        ASSERT_FALSE(s.panel->childrenObjectsInSv.empty());
        ASSERT_EQ(s.run(c.action), "");
        EXPECT_TRUE(s.data->*c.flag) << c.action;
        EXPECT_FALSE(s.panel->element().activeSelf());
        EXPECT_TRUE(s.app.find<MainPanel>()->element().activeInHierarchy());
        EXPECT_TRUE(s.panel->childrenObjectsInSv.empty()) << "rows go with the screen";
        EXPECT_TRUE(s.prefs().contains("isAutoplayOn")) << "leaving stores the settings";
        // The screen was left from the naming tab, so the options tab must have been restored, not
        // just kept.
        s.open();
        EXPECT_TRUE(s.element("optionsPanel")["visible"]) << "back on the options tab: " << c.action;
    }
}

// Autoplay switched off survives a restart: stored as 0 and shown off by the next run.
TEST(SettingsOptions, AutoplayLeftOffIsStoredAsZeroAndTheNextStartShowsItOff) {
    // Both runs share this folder. The block around the first screen ends that app before the
    // second reads what it stored.
    std::filesystem::path data = test::freshTempDir("settings-restart");
    {
        SettingsScreen s({}, data);
        ASSERT_EQ(s.tap("autoplayButton"), "");
        ASSERT_EQ(s.run("call ProfilePanel.BackToMainMenu"), "");
        EXPECT_EQ(s.prefs().value("isAutoplayOn", -1), 0);
    }
    {
        SettingsScreen s({}, data);
        EXPECT_FALSE(s.data->isAutoplayingOn);
        EXPECT_EQ(s.picture("autoplayButton/Image"), kOff);
        // A switch that was not touched must come back on, which rules out that the restart shows
        // everything as off.
        EXPECT_EQ(s.picture("backgroundMusicButton/Image"), kOn);
    }
    // Removed only after both screens are gone, so no running app still uses the folder.
    std::filesystem::remove_all(data);
}

// The window closed while the screen is shown: what was switched here is not lost.
TEST(SettingsOptions, SettingsChangedHereAreStoredWhenTheAppQuitsWithTheScreenShown) {
    std::filesystem::path data = test::freshTempDir("settings-quit");
    {
        SettingsScreen s({}, data);
        ASSERT_EQ(s.tap("introButton"), "");
        ASSERT_EQ(s.tap("soloGuitarLulButton"), "");
        // Quits without BackToMainMenu, so the values below can only have been stored on the way
        // out of the app.
        s.app.app->engine().quit();
        Json prefs = s.prefs();
        EXPECT_EQ(prefs.value("isIntroOptionActive", -1), 0);
        // 3 is the stored number of GuitarLullaby, as the second run confirms by reading it back.
        EXPECT_EQ(prefs.value("lullabyChoosen", -1), 3);
        // Nobody tapped this switch; it was turned on by choosing the lullaby, and that side
        // effect has to be stored too.
        EXPECT_EQ(prefs.value("isRelaxingMusicOn", -1), 1);
    }
    {
        SettingsScreen s({}, data);
        EXPECT_FALSE(s.data->isIntroOptionActive);
        EXPECT_EQ(s.data->lullabyType, LullabiesEnum::GuitarLullaby);
        EXPECT_EQ(markOf(s, "soloGuitarLulButton"), "Sprites/oval_on");
        // The long lullaby is marked on a fresh install, so its oval must be off once another
        // choice has been loaded.
        EXPECT_EQ(markOf(s, "longLulButton"), "Sprites/oval_off");
    }
    std::filesystem::remove_all(data);
}

TEST(SettingsOptions, TheTabButtonOfTheShownTabIsNotInteractableAndItsBarMarksIt) {
    SettingsScreen s;
    EXPECT_FALSE(s.element("tabOptionsButton")["interactable"]);
    EXPECT_TRUE(s.element("tabNamingButton")["interactable"]);
    // The driver answers a successful tap with an empty string, so any text here is the refusal.
    EXPECT_NE(s.tap("tabOptionsButton"), "") << "a tap on the shown tab is refused";
    ASSERT_EQ(s.tap("tabNamingButton"), "");
    // The change of tab swaps three pairs together: which button can be tapped, which bar is
    // visible and which panel is shown.
    EXPECT_TRUE(s.element("tabOptionsButton")["interactable"]);
    EXPECT_FALSE(s.element("tabNamingButton")["interactable"]);
    EXPECT_TRUE(s.element("tabNamingUnderbar")["visible"]);
    EXPECT_FALSE(s.element("tabOptionsUnderbar")["visible"]);
    EXPECT_TRUE(s.element("namingPanel")["visible"]);
    EXPECT_FALSE(s.element("optionsPanel")["visible"]);
    ASSERT_EQ(s.tap("tabOptionsButton"), "");
    EXPECT_TRUE(s.element("optionsPanel")["visible"]);
    EXPECT_TRUE(s.element("tabOptionsUnderbar")["visible"]);
}

TEST(SettingsOptions, BothDropsCountersShowTheDropsAtEveryShowing) {
    SettingsScreen s;
    EXPECT_EQ(s.element("pointsText")["text"], "0");
    ASSERT_EQ(s.run("call ProfilePanel.BackToMainMenu"), "");
    // Changed while the screen is hidden, so the new number can appear only if opening the screen
    // fills the texts again. Both counters must follow, the one on the options tab and the one
    // with the profiles.
    s.data->storyPoints = 27;
    s.open();
    EXPECT_EQ(s.element("pointsText")["text"], "27");
    EXPECT_EQ(s.element("pointsTextProfilePanel")["text"], "27");
}
