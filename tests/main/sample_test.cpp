// The sliding information and sample panels, the sample's playback and the naming route.
#include "panels_fixture.h"
#include "audio/AudioManager.h"

using namespace bk;
using namespace bk::test;

// Drives the main screen by named calls and taps, then reads back visibility, animator offset,
// button picture and audio sources. Each test starts from quietShowing, which keeps the reminders
// from opening by themselves. The panel test depends on the order and sum of its waits, because
// closing finishes half a second after the call. The sample test follows one button through play,
// pause, natural end and a closed panel, and the naming test follows the hand-over to the settings
// screen.
TEST(SlidingPanels, SlideDownAndAreHiddenHalfASecondAfterClosingAndComeBackInPlace) {
    struct Case {
        const char* name;
        const char* open;
        const char* close;
        // A pointer to member, so one loop body can read either panel from the live MainPanel; it
        // is resolved where the case runs.
        Element* MainPanel::*panel;
    };
    const Case cases[] = {
        {"information", "OnClickSetActiveInfoPanel", "OnClickCloseInfoPanel", &MainPanel::infoPanel},
        {"sample", "OnCLickSetActivePersonalizedSamplePanel", "OnClickBackFromPersonlzedSamplePanel",
         &MainPanel::perzlzedSamplePanel},
    };
    MainScreen m([](DataManager& d) { quietShowing(d); });
    ASSERT_TRUE(m.ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Element* panel = m.panel->*c.panel;
        auto drop = [&] { return panel->animator->offset().second; };
        m.app.run(std::string("call MainPanel.") + c.open);
        m.app.run("frames 1");
        ASSERT_TRUE(shown(panel));
        EXPECT_EQ(drop(), 0.0f);

        m.app.run(std::string("call MainPanel.") + c.close);
        EXPECT_TRUE(m.app.query("element " + std::string("MainPanel.") +
                                (c.panel == &MainPanel::infoPanel ? "infoPanel" : "perzlzedSamplePanel"))["animator"]["isSlideDown"]);
        // The waits add up from the close call: 0.25 and 0.45 seconds still show the panel, and
        // 0.5 must have hidden it.
        m.app.run("wait 0.25");
        EXPECT_TRUE(shown(panel));
        EXPECT_GT(drop(), 0.0f) << "on its way down";
        m.app.run("wait 0.2");
        EXPECT_TRUE(shown(panel)) << "not yet half a second";
        m.app.run("wait 0.05");
        EXPECT_FALSE(shown(panel));

        m.app.run(std::string("call MainPanel.") + c.open);
        // Reopening has to undo both things the closing left behind, the slide flag and the
        // offset.
        EXPECT_FALSE(panel->animator->get("isSlideDown"));
        EXPECT_EQ(drop(), 0.0f) << "shown again in its normal position";

        // Hidden with the screen half-way: put away, and in place next time.
        m.app.run(std::string("call MainPanel.") + c.close);
        m.app.run("frames 3");
        m.showAgain();
        EXPECT_FALSE(shown(panel));
        m.app.run(std::string("call MainPanel.") + c.open);
        EXPECT_EQ(drop(), 0.0f);
        // Longer than the half second a closing takes, so a hide left over from the interrupted
        // slide would have fired by now and hidden the reopened panel.
        m.app.run("wait 0.6");
        EXPECT_TRUE(shown(panel)) << "no earlier closing is still pending";
        // Lets this closing run to its end, so the next case does not start in the middle of a
        // slide.
        m.app.run(std::string("call MainPanel.") + c.close);
        m.app.run("wait 0.6");
    }
}

TEST(SamplePlayback, PlaysPausesAndEndsWithThePlayPictureBack) {
    MainScreen m([](DataManager& d) { quietShowing(d); });
    ASSERT_TRUE(m.ready());
    auto* audio = m.app.find<AudioManager>();
    ASSERT_TRUE(audio && m.data->personalizedPanelSample);
    Element* image = m.panel->playSampleButton->get("Image");
    m.tap("MainPanel/TabBar/Tab4");
    m.app.run("call MainPanel.OnClickClosePersBookPopoutPanel");
    ASSERT_EQ(m.tap("MainPanel/Lists/List4/SampleButton"), "");
    ASSERT_TRUE(shown(m.panel->perzlzedSamplePanel));
    EXPECT_EQ(m.picture(image), "Sprites/play");

    ASSERT_EQ(m.tap("MainPanel.playSampleButton"), "");
    EXPECT_TRUE(audio->audioTrackStartedPlaying);
    EXPECT_EQ(audio->musicSource.clip(), m.data->personalizedPanelSample);
    EXPECT_TRUE(audio->musicSource.isPlaying());
    EXPECT_FALSE(audio->backgroundMusicSource.isPlaying());
    EXPECT_EQ(m.picture(image), "Sprites/pause");

    m.app.run("wait 0.5");
    m.tap("MainPanel.playSampleButton");
    EXPECT_FALSE(audio->audioTrackStartedPlaying);
    EXPECT_FALSE(audio->musicSource.isPlaying());
    EXPECT_TRUE(audio->backgroundMusicSource.isPlaying());
    EXPECT_EQ(m.picture(image), "Sprites/play");

    m.tap("MainPanel.playSampleButton");
    // The sample had already played for half a second before the pause. A full clip length plus
    // 0.2 reaches the end whether the second tap resumes or starts over.
    m.app.run("wait " + std::to_string(m.data->personalizedPanelSample->length() + 0.2));
    EXPECT_FALSE(audio->audioTrackStartedPlaying);
    EXPECT_EQ(m.picture(image), "Sprites/play");
    EXPECT_TRUE(audio->backgroundMusicSource.isPlaying()) << "the menu music comes back";

    // Closing the panel while the sample talks silences it.
    m.tap("MainPanel.playSampleButton");
    m.app.run("frames 3");
    m.app.run("call MainPanel.OnClickBackFromPersonlzedSamplePanel");
    EXPECT_FALSE(audio->musicSource.isPlaying());
    EXPECT_TRUE(audio->backgroundMusicSource.isPlaying());
}

TEST(NamingRoute, OpensTheSettingsScreenAndThenHidesTheMainScreen) {
    MainScreen m([](DataManager& d) { quietShowing(d); });
    ASSERT_TRUE(m.ready());
    Element* settings = ensureSettingsScreen(m.app);
    m.panel->_profilePanel = settings;
    m.app.run("call MainPanel.OnCLickSetActivePersonalizedSamplePanel");
    ASSERT_EQ(m.tap("MainPanel.perzlzedSamplePanel/Body/ProfileButton"), "");
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_TRUE(m.panel->element().activeSelf()) << "the main screen waits for the tab switch";
    // The two halves of the hand-over are a frame apart: before this frame both screens are
    // active, after it the main screen is not.
    m.app.run("frames 1");
    EXPECT_FALSE(m.panel->element().activeSelf());
    // With the real settings screen in the scene: its profiles tab is the one shown.
    if (m.app.app->engine().scene()->findComponent("ProfilePanel")) {
        EXPECT_TRUE(m.app.query("element ProfilePanel.namingPanel")["visible"].get<bool>());
        EXPECT_FALSE(m.app.query("element ProfilePanel.optionsPanel")["visible"].get<bool>());
    }
}
