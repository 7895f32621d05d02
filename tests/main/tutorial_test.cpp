// The first-use tutorial: its step table, its two endings and the bar of screen 7.
#include "panels_fixture.h"
#include "storage/PlayerPrefsManager.h"

using namespace bk;
using namespace bk::test;

namespace {

// The one tutorial screen that is shown, or -1.
int shownScreen(MainPanel& p) {
    // The loop goes through all screens instead of stopping at the first hit, so two screens shown
    // together are reported.
    int found = -1;
    for (int k = 0; k < MainPanel::kTutorialScreens; ++k) {
        if (shown(p.tutorialPanel[k])) {
            EXPECT_EQ(found, -1) << "screens " << found << " and " << k << " both shown";
            found = k;
        }
    }
    return found;
}

// Puts the tutorial on a screen without walking there. The screens are all switched off first,
// then the holding panel, the screen number and the matching screen are set together; if they
// disagreed, the next or back call would start from one screen while another was visible.
void putOnScreen(MainPanel& p, int screen) {
    for (Element* e : p.tutorialPanel) e->setActive(false);
    p.tutorialPanelMain->setActive(true);
    p.tutorialEnumScreen = static_cast<TutorialScreenEnums>(screen);
    p.tutorialPanel[screen]->setActive(true);
}

}  // namespace

TEST(Tutorial, NextAndBackFollowTheTableAndSkipScreenSix) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    struct Case {
        const char* name;
        int from;
        bool next;
        int to;
    };
    // Screen 6 can be tested only because putOnScreen forces it: next goes from 5 to 7 and back
    // from 7 to 5, so neither direction lands on it.
    const Case cases[] = {
        {"next on 5 skips 6", 5, true, 7},   {"back on 7 skips 6", 7, false, 5},
        {"next on 6 is inert", 6, true, 6},  {"back on 6 is inert", 6, false, 6},
        {"back on 0 is inert", 0, false, 0}, {"next on 0", 0, true, 1},
        {"back on 1", 1, false, 0},          {"back on 8", 8, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putOnScreen(*m.panel, c.from);
        m.app.run(std::string("call MainPanel.") + (c.next ? "OnClickNextTutorial" : "OnClickBackTutorial"));
        EXPECT_EQ(static_cast<int>(m.panel->tutorialEnumScreen), c.to);
        EXPECT_EQ(shownScreen(*m.panel), c.to);
        EXPECT_TRUE(shown(m.panel->tutorialPanelMain));
    }
    // A screen number set from outside that is no screen: logged, nothing moves.
    putOnScreen(*m.panel, 3);
    m.app.run("set MainPanel.tutorialEnumScreen 12");
    // Reads the log once before the call, because the later query must equal exactly one line, the
    // message of this call.
    m.app.run("log");
    m.app.run("call MainPanel.OnClickNextTutorial");
    EXPECT_EQ(m.app.query("log"), (Json{"E MainPanel: tutorial screen 12 does not exist"}));
    EXPECT_EQ(shownScreen(*m.panel), 3);

    // Next on the last screen is the normal ending: it closes the tutorial and records it as
    // played, with no further screen to show.
    putOnScreen(*m.panel, 8);
    m.app.run("call MainPanel.OnClickNextTutorial");
    EXPECT_FALSE(shown(m.panel->tutorialPanelMain));
    EXPECT_FALSE(m.panel->tutorialPanel[8]->activeSelf());
    EXPECT_TRUE(m.data->isTutorialBeenPlayed);
}

TEST(Tutorial, FirstUseWalksEveryScreenByTapsAndEndsOnTheMainScreenWithItsAnnouncements) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    EXPECT_TRUE(shown(m.panel->tutorialPanelMain));
    std::vector<int> seen;
    // The guard ends the loop if a tap stops advancing; the expected walk needs only eight rounds.
    for (int guard = 0; guard < 12 && shown(m.panel->tutorialPanelMain); ++guard) {
        int k = shownScreen(*m.panel);
        seen.push_back(k);
        ASSERT_EQ(m.tap("MainPanel.tutorialPanel" + std::to_string(k) + "/Holder/NextButton"), "");
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 8}));

    EXPECT_TRUE(shown(&m.panel->element()));
    EXPECT_TRUE(m.data->isTutorialBeenPlayed);
    EXPECT_TRUE(shown(m.panel->newStuffPanel));
    EXPECT_TRUE(shown(m.panel->presentBoxPopoutPanel));
    EXPECT_TRUE(m.panel->isPresentBoxPanelAppStart) << "the tutorial's gift offer is not the automatic one";
    EXPECT_FALSE(shown(m.panel->backgroundModePopoutPanel));
    Element* bar = m.panel->newStuffPanel->get("Holder/Info/Info0/LoadBar/Image");
    // Ten frames at a hundredth each give the 0.1 expected below.
    m.app.run("frames 10");
    EXPECT_NEAR(bar->image->fill, 0.1f, 1e-5) << "the announcement's bar, a hundredth a frame";
    Json prefs = m.app.query("state Platform.prefs");
    EXPECT_EQ(prefs.value("isTutorialBeenPlayed", 0), 1);
    EXPECT_EQ(prefs.value("isNewStuffPanelShownOnce23", 0), 1);

    // The next showing brings the reminders, not the tutorial or the announcement.
    m.tap("MainPanel.newStuffPanel/Holder/CloseButton");
    // Both pop-ups are closed before the screen is shown again, so the gift reminder found
    // afterwards was opened by the new showing.
    m.tap("MainPanel.presentBoxPopoutPanel/Holder/CloseButton");
    m.showAgain();
    EXPECT_FALSE(shown(m.panel->tutorialPanelMain));
    EXPECT_FALSE(shown(m.panel->newStuffPanel));
    EXPECT_TRUE(shown(m.panel->backgroundModePopoutPanel));
    EXPECT_TRUE(shown(m.panel->presentBoxPopoutPanel));
}

TEST(Tutorial, StartedFromTheSettingsScreenHandsBackToIt) {
    MainScreen m([](DataManager& d) { quietShowing(d); });
    ASSERT_TRUE(m.ready());
    // Looked up at the first load; a stand-in added afterwards is handed in.
    Element* settings = ensureSettingsScreen(m.app);
    ASSERT_TRUE(settings);
    m.panel->_profilePanel = settings;
    EXPECT_FALSE(shown(m.panel->tutorialPanelMain));

    // The flag is set while the screen is hidden because the showing is what picks it up and opens
    // the tutorial at screen 0.
    m.panel->element().setActive(false);
    m.data->isTutorialStartedFromProfileMenu = true;
    m.panel->element().setActive(true);
    ASSERT_TRUE(shown(m.panel->tutorialPanel[0]));
    // Eight calls from screen 0 lead through 1, 2, 3, 4, 5, 7 and 8, and the eighth ends the
    // tutorial. This ending opens the settings screen and hides the main one.
    for (int k = 0; k < 8; ++k) m.app.run("call MainPanel.OnClickNextTutorial");
    EXPECT_FALSE(m.data->isTutorialStartedFromProfileMenu);
    EXPECT_FALSE(shown(m.panel->tutorialPanelMain));
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_FALSE(m.panel->element().activeSelf());
}

TEST(Tutorial, ScreenSevenShowsEveryItemAndFillsItsBarByThreeHundredthsAFrame) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    // Five calls reach screen 5 and the sixth skips to 7.
    for (int k = 0; k < 6; ++k) m.app.run("call MainPanel.OnClickNextTutorial");
    ASSERT_EQ(static_cast<int>(m.panel->tutorialEnumScreen), 7);
    Element* bar = m.panel->tutorialPanel[7]->get("Holder/LoadBar/Image");
    std::size_t n = m.panel->childrenObjectsInSv[MainPanel::kAchievementsList].size();
    ASSERT_GT(n, 0u);
    // Both numbers are the size of the achievements list, so the text presents the whole list as
    // unlocked although this is a fresh run.
    EXPECT_EQ(m.text(m.panel->tutorialPanel[7]->get("Holder/Txt_NumberOfItemsUnlocked")),
              "Otključani predmeti: " + std::to_string(n) + " / " + std::to_string(n));
    EXPECT_FLOAT_EQ(bar->image->fill, 0.0f);
    for (int frame = 1; frame <= 10; ++frame) {
        m.app.run("frames 1");
        EXPECT_NEAR(bar->image->fill, 0.03f * frame, 1e-5) << "frame " << frame;
    }
    // The bar stands at 0.3 after the first ten frames. Forty more would bring it to 1.5 at the
    // same rate, so this shows that it stops at 1.
    m.app.run("frames 40");
    EXPECT_FLOAT_EQ(bar->image->fill, 1.0f);

    // Back on the screen half-way through: one bar, from empty again.
    m.app.run("call MainPanel.OnClickNextTutorial");
    m.app.run("call MainPanel.OnClickBackTutorial");
    // Five frames let the restarted bar get under way before the screen is left again, so an old
    // fill would have a chance to survive.
    m.app.run("frames 5");
    m.app.run("call MainPanel.OnClickNextTutorial");
    m.app.run("call MainPanel.OnClickBackTutorial");
    // If an earlier fill were still running beside the new one, the first frame would read 0.06
    // instead of 0.03.
    for (int frame = 1; frame <= 8; ++frame) {
        m.app.run("frames 1");
        EXPECT_NEAR(bar->image->fill, 0.03f * frame, 1e-5) << "again, frame " << frame;
    }
}
