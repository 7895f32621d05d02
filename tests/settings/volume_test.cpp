// The volume ceiling on the options tab: locked behind the adult gate, stored when the finger
// lifts, read back at the next start and applied to everything the mixer plays.
#include <vector>

#include "audio/audio_fixtures.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "settings_rig.h"

using namespace bk;
using test::SettingsScreen;

namespace {
const char* kSlider = "ProfilePanel.volumeCeilingSlider";

void TwoFingersFirstLifted(SettingsScreen& s) {
    for (const char* c : {"touch down 0 300 900", "frames 1", "touch down 1 700 900", "frames 2", "touch up 0",
                          "frames 2", "touch up 1", "frames 2"})
        ASSERT_EQ(s.run(c), "") << c;
}

void OneFingerLifted(SettingsScreen& s) {
    for (const char* c : {"touch down 0 500 900", "frames 2", "touch up 0", "frames 2"}) ASSERT_EQ(s.run(c), "") << c;
}

void Unlock(SettingsScreen& s) {
    ASSERT_EQ(s.tap("volumeCeilingLockButton"), "");
    s.run("wait 1.2");
    TwoFingersFirstLifted(s);
    ASSERT_TRUE(s.panel->isVolumeCeilingUnlocked);
}

// What the mixer makes of a full-scale clip, pulled the way the sound device pulls.
float FullScaleThroughTheMixer() {
    Mixer& mixer = Mixer::instance();
    mixer.setDeviceDriven(true);
    AudioSource source(mixer);
    source.setClip(test::memoryClip("full", 4800, 1.0f));
    source.play();
    std::vector<float> out(1024);
    mixer.mix(out);
    source.stop();
    mixer.setDeviceDriven(false);
    return out.back();
}
}  // namespace

TEST(SettingsVolumeCeiling, SlideStoreRestartApply) {
    auto data = test::freshTempDir("volume-data");
    {
        SettingsScreen s({}, data);
        ASSERT_TRUE(s.ready());
        EXPECT_EQ(s.app.query("state DataManager.volumeCeiling"), 100);
        EXPECT_EQ(s.element("volumeCeilingSlider")["value"], 100);
        EXPECT_EQ(s.element("volumeCeilingText")["text"], "100 %");
        Unlock(s);
        EXPECT_EQ(s.element("volumeCeilingSlider")["interactable"], true);
        EXPECT_EQ(s.element("volumeCeilingLockButton/Text")["text"], "Otključano");
        ASSERT_EQ(s.run(std::string("slide ") + kSlider + " 55.4"), "");
        EXPECT_EQ(s.app.query("state DataManager.volumeCeiling"), 55);
        EXPECT_EQ(s.prefs()["volumeCeiling"], 55);
        EXPECT_EQ(s.element("volumeCeilingText")["text"], "55 %");
        EXPECT_FLOAT_EQ(Mixer::instance().gain().ceiling(), 0.55f);
        s.audio->StopBackgroundMusic();
        EXPECT_NEAR(FullScaleThroughTheMixer(), 0.55f, 1e-6);
        // The driver's slide keeps to the slider's range: the ceiling never goes below 30 %.
        ASSERT_EQ(s.run(std::string("slide ") + kSlider + " 5"), "");
        EXPECT_EQ(s.prefs()["volumeCeiling"], 30);
        ASSERT_EQ(s.run(std::string("slide ") + kSlider + " 62"), "");
    }
    // A fresh start (the mixer is the process's one: a run left it wherever it was).
    Mixer::instance().gain().setCeiling(1.0f);
    SettingsScreen again({}, data);
    ASSERT_TRUE(again.ready());
    EXPECT_EQ(again.app.query("state DataManager.volumeCeiling"), 62);
    EXPECT_FLOAT_EQ(Mixer::instance().gain().ceiling(), 0.62f);
    EXPECT_EQ(again.element("volumeCeilingSlider")["value"], 62);
    EXPECT_EQ(again.element("volumeCeilingText")["text"], "62 %");
    EXPECT_EQ(again.element("volumeCeilingSlider")["interactable"], false);
    again.audio->StopBackgroundMusic();
    EXPECT_NEAR(FullScaleThroughTheMixer(), 0.62f, 1e-6);
    Mixer::instance().gain().setCeiling(1.0f);
}

// A child can tap everything: the slider stays locked unless two fingers pass the armed gate,
// and the unlock ends with the screen.
TEST(SettingsVolumeCeiling, LockedWithoutTheGate) {
    SettingsScreen s;
    ASSERT_TRUE(s.ready());
    EXPECT_EQ(s.element("volumeCeilingSlider")["interactable"], false);
    EXPECT_NE(s.run(std::string("slide ") + kSlider + " 40"), "");

    // One finger cancels; the gate ignores gestures in its first second.
    ASSERT_EQ(s.tap("volumeCeilingLockButton"), "");
    EXPECT_TRUE(s.element("parentalControlPanel")["visible"]);
    EXPECT_NE(s.element("parentalControlPanel/Card/Instruction")["text"].get<std::string>().find("glasnoća"),
              std::string::npos);
    s.run("wait 0.3");
    TwoFingersFirstLifted(s);
    EXPECT_FALSE(s.panel->isVolumeCeilingUnlocked);
    s.run("wait 1");
    OneFingerLifted(s);
    EXPECT_FALSE(s.element("parentalControlPanel")["visible"]);
    EXPECT_FALSE(s.panel->isVolumeCeilingUnlocked);
    EXPECT_FALSE(s.panel->isVolumeCeilingClicked);
    EXPECT_NE(s.run(std::string("slide ") + kSlider + " 40"), "");
    // The change handler itself does nothing while locked.
    s.panel->volumeCeilingSlider->slider->value = 40;
    ASSERT_EQ(s.run("call ProfilePanel.OnEndDragVolumeCeiling"), "");
    EXPECT_EQ(s.app.query("state DataManager.volumeCeiling"), 100);
    EXPECT_FLOAT_EQ(Mixer::instance().gain().ceiling(), 1.0f);

    // A document link waiting behind the gate does not unlock the slider.
    ASSERT_EQ(s.tap("firstLink"), "");
    s.run("wait 1.2");
    TwoFingersFirstLifted(s);
    EXPECT_EQ(s.links().size(), 1u);
    EXPECT_FALSE(s.panel->isVolumeCeilingUnlocked);

    Unlock(s);
    EXPECT_TRUE(s.links().size() == 1u);  // and the unlock opens no document
    ASSERT_EQ(s.run("call ProfilePanel.BackToMainMenu"), "");
    s.open();
    EXPECT_FALSE(s.panel->isVolumeCeilingUnlocked);
    EXPECT_EQ(s.element("volumeCeilingSlider")["interactable"], false);
    EXPECT_EQ(s.element("volumeCeilingLockButton/Text")["text"], "Otključaj");
    EXPECT_EQ(s.prefs()["volumeCeiling"], 100);
}
