// The drops panels, the gift offer and the background-playback reminder, each over the
// showings of one run and across a restart.
#include "panels_fixture.h"
#include "audio/AudioManager.h"
#include "screens/player/StoryPanel.h"

using namespace bk;
using namespace bk::test;

// Forty-nine drops leave the panel closed and fifty open it. From then on the stored
// isDropsPanelShownOnce keeps it closed, at 50 in the same run and at 80 in the next.
TEST(DropsPanel, ComesAtTheFirstShowingWithFiftyDropsAndNeverAgain) {
    // Declared outside the block so that both runs work on the same directory. The block ends the
    // first run before the second is built, so the second knows of the showing only from what was
    // stored.
    DataFolder folder;
    {
        MainScreen m([](DataManager& d) { quietShowing(d); d.storyPoints = 49; }, folder.dir);
        ASSERT_TRUE(m.ready());
        EXPECT_FALSE(shown(m.panel->droopsPanel)) << "49 drops";
        m.data->storyPoints = 50;
        m.showAgain();
        EXPECT_TRUE(shown(m.panel->droopsPanel));
        // The flag is stored while the panel is still open, so closing the panel is not what
        // records the showing.
        EXPECT_EQ(m.app.query("state Platform.prefs").value("isDropsPanelShownOnce", 0), 1);
        m.tap("MainPanel.droopsPanel/Holder/CloseButton");
        EXPECT_FALSE(shown(m.panel->droopsPanel));
        m.showAgain();
        EXPECT_FALSE(shown(m.panel->droopsPanel));
    }
    MainScreen again([](DataManager& d) { quietShowing(d); d.storyPoints = 80; }, folder.dir);
    ASSERT_TRUE(again.ready());
    EXPECT_FALSE(shown(again.panel->droopsPanel)) << "after a restart";
}

// Starts one drop short: 39 plus the one earned by a finished story makes 40, and the panel opens
// on the return to the main screen.
TEST(DropsPanel, ThirtyDropsPanelFollowsTheStoryThatReachedFortyOnlyOnce) {
    MainScreen m([](DataManager& d) {
        quietShowing(d);
        d.storyPoints = 39;
        // The wait further down is worked out from one clip's length, so the intro, autoplay,
        // relaxing music and lock screen options are off.
        d.isIntroOptionActive = false;
        d.isAutoplayingOn = false;
        d.isRelaxingMusicOn = false;
        d.isLockScreen = false;
    });
    ASSERT_TRUE(m.ready());
    auto* player = m.app.find<StoryPanel>();
    ASSERT_TRUE(player);
    EXPECT_FALSE(shown(m.panel->got30DropsPanel));
    ASSERT_EQ(m.tap("MainPanel.childrenObjectsInSv0[1]/Button"), "");
    player->OnClickYellowPlayButton();
    // Runs one second past the end of the clip so that the story is finished and its drop counted.
    // The index must match the tile tapped above, since the length is taken from that story.
    m.app.run("wait " + std::to_string(m.data->storyTracksClassicStories[1]->audioClip->length() + 1));
    ASSERT_EQ(m.data->storyPoints, 40);
    player->BackToMainMenu();
    m.app.run("frames 2");
    EXPECT_TRUE(shown(m.panel->got30DropsPanel));
    EXPECT_FALSE(m.data->is30DropsCollected);
    ASSERT_EQ(m.tap("MainPanel.got30DropsPanel/Holder/CloseButton"), "");
    m.showAgain();
    EXPECT_FALSE(shown(m.panel->got30DropsPanel));

    // Its books link leads to the books tab.
    m.data->is30DropsCollected = true;
    // With is30DropsCollected set by hand the panel comes back, which the plain showing before it
    // did not do.
    m.showAgain();
    ASSERT_EQ(m.tap("MainPanel.got30DropsPanel/Holder/SeeMoreButton"), "");
    EXPECT_FALSE(shown(m.panel->got30DropsPanel));
    EXPECT_TRUE(shown(m.panel->scrollView[MainPanel::kBooksList]));
    EXPECT_EQ(m.data->selectedStoryType, StoryTypesEnum::Books);
}

// The tick is stored by the time the panel closes, but this run does not act on it. Here the offer
// ends after its second showing, when isPresentBoxPanelAppStart is off; after the restart the
// stored choice, loaded as isPresentBoxChecked, keeps it away.
TEST(GiftOffer, TickedAtTheTutorialsEndItStillComesOnceMoreThisRunAndNeverAfterARestart) {
    DataFolder folder;
    {
        MainScreen m({}, folder.dir);
        ASSERT_TRUE(m.ready());
        // Eight steps walk the whole tutorial, and the offer opens as the last one ends.
        for (int k = 0; k < 8; ++k) m.app.run("call MainPanel.OnClickNextTutorial");
        ASSERT_TRUE(shown(m.panel->presentBoxPopoutPanel));
        Element* mark = m.panel->presentBoxPopoutPanelCheckBox->get("Image/CheckMark");
        EXPECT_FALSE(shown(mark));
        ASSERT_EQ(m.tap("MainPanel.presentBoxPopoutPanelCheckBox"), "");
        EXPECT_TRUE(shown(mark));
        EXPECT_TRUE(m.panel->checkBox_presentBoxPopout_isChanged);
        m.tap("MainPanel.presentBoxPopoutPanel/Holder/CloseButton");
        EXPECT_FALSE(shown(m.panel->presentBoxPopoutPanel));
        EXPECT_EQ(m.app.query("state Platform.prefs").value("isPresentBoxPopoutChecked", 0), 1);

        m.showAgain();
        EXPECT_TRUE(shown(m.panel->presentBoxPopoutPanel)) << "the stored choice counts from the next start";
        EXPECT_FALSE(shown(mark)) << "every showing hides the mark";
        EXPECT_FALSE(m.panel->isPresentBoxPanelAppStart);
        m.tap("MainPanel.presentBoxPopoutPanel/Holder/CloseButton");
        m.showAgain();
        EXPECT_FALSE(shown(m.panel->presentBoxPopoutPanel));
    }
    MainScreen again({}, folder.dir);
    ASSERT_TRUE(again.ready());
    EXPECT_TRUE(again.data->isPresentBoxChecked);
    EXPECT_FALSE(shown(again.panel->presentBoxPopoutPanel));
    EXPECT_FALSE(shown(again.panel->tutorialPanelMain));
}

TEST(GiftOffer, IsOffOnADeploymentThatSwitchesItOff) {
    MainScreen m([](DataManager& d) { tutorialPlayed(d); });
    ASSERT_TRUE(m.ready());
    EXPECT_TRUE(shown(m.panel->presentBoxPopoutPanel));
    m.tap("MainPanel.presentBoxPopoutPanel/Holder/CloseButton");
    // isPresentBoxPanelAppStart is turned on again so that the offer would otherwise be due. That
    // leaves isPresentBoxPanelShow as the reason it stays away.
    m.panel->isPresentBoxPanelShow = false;
    m.panel->isPresentBoxPanelAppStart = true;
    m.showAgain();
    EXPECT_FALSE(shown(m.panel->presentBoxPopoutPanel));
}

TEST(Popups, TwoOfOneShowingAreSeenOneAfterTheOther) {
    // Marking the new-stuff panel as already shown leaves the gift offer and the background
    // reminder for this showing.
    MainScreen m([](DataManager& d) { tutorialPlayed(d); d.isNewStuffPanelShownOnce = true; });
    ASSERT_TRUE(m.ready());
    ASSERT_TRUE(shown(m.panel->presentBoxPopoutPanel));
    ASSERT_TRUE(shown(m.panel->backgroundModePopoutPanel));
    m.tap("MainPanel.presentBoxPopoutPanel/Holder/CloseButton");
    EXPECT_TRUE(shown(m.panel->backgroundModePopoutPanel)) << "the backdrop stays for the second";
    m.tap("MainPanel.backgroundModePopoutPanel/Holder/CloseButton");
    EXPECT_FALSE(shown(m.panel->popoutPanels));
}

// An ordinary showing respects the earlier tick, while a request from the settings screen brings
// the reminder up in spite of it. Closing it then clears the request, hides the main screen and
// opens the settings again.
TEST(BackgroundPopup, RequestedFromTheSettingsScreenReturnsThereAndKeepsItsTick) {
    MainScreen m([](DataManager& d) { quietShowing(d); });
    ASSERT_TRUE(m.ready());
    Element* settings = ensureSettingsScreen(m.app);
    m.panel->_profilePanel = settings;
    EXPECT_FALSE(shown(m.panel->backgroundModePopoutPanel)) << "ticked in an earlier run";

    m.panel->element().setActive(false);
    // Set while the main screen is inactive, because the reminder is decided when the screen
    // becomes active.
    m.data->isBkgTutorialStartedFromProfileMenu = true;
    m.panel->element().setActive(true);
    ASSERT_TRUE(shown(m.panel->backgroundModePopoutPanel));
    EXPECT_FALSE(m.panel->isbackgroundModePanelAppStart);
    m.tap("MainPanel.backgroundModePopoutPanelCheckBox");
    m.tap("MainPanel.backgroundModePopoutPanel/Holder/CloseButton");
    EXPECT_FALSE(m.data->isBkgTutorialStartedFromProfileMenu);
    EXPECT_EQ(m.app.query("state Platform.prefs").value("isBackgroudPopoutChecked", 0), 1);
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_FALSE(m.panel->element().activeSelf());

    // Asked for again: the tick of this run is shown.
    settings->setActive(false);
    m.data->isBkgTutorialStartedFromProfileMenu = true;
    m.panel->element().setActive(true);
    // The gift offer hides its mark at each showing; this reminder keeps it.
    EXPECT_TRUE(shown(m.panel->backgroundModePopoutPanelCheckBox->get("Image/CheckMark")));
}

TEST(PersBookPopup, CarouselWrapsBothWaysOverThePacksSpreads) {
    // The earlier tick stops the popup from opening by itself on the tab, so the book button is
    // what opens it.
    MainScreen m([](DataManager& d) { quietShowing(d); d.isPersBookChecked = true; });
    ASSERT_TRUE(m.ready());
    m.tap("MainPanel/TabBar/Tab4");
    ASSERT_FALSE(shown(m.panel->persBookPopoutPanel));
    const auto& spreads = m.panel->persPopoutPanelImages;
    // A wrap needs at least two spreads to change the picture, and spreads[1] is read below.
    ASSERT_GE(spreads.size(), 2u);
    for (const std::string& s : spreads) EXPECT_EQ(s.rfind("Books/", 0), 0u) << s;
    ASSERT_EQ(m.tap("MainPanel/Lists/List4/BookButton"), "") << "the personalised tab's book button";
    ASSERT_TRUE(shown(m.panel->persBookPopoutPanel));
    auto picture = [&] { return m.picture(m.panel->persPopoutImage); };
    EXPECT_EQ(picture(), spreads.front());
    m.tap("MainPanel.persBookPopoutPanel/Holder/LeftButton");
    // Left from index 0 wraps to the last spread, which is 3 if there are four, and right from
    // there returns to 0.
    EXPECT_EQ(m.panel->bookSpreadIndex, int(spreads.size()) - 1);
    EXPECT_EQ(picture(), spreads.back());
    m.tap("MainPanel.persBookPopoutPanel/Holder/RightButton");
    EXPECT_EQ(m.panel->bookSpreadIndex, 0);
    EXPECT_EQ(picture(), spreads.front());
    m.tap("MainPanel.persBookPopoutPanel/Holder/RightButton");
    EXPECT_EQ(picture(), spreads[1]);

    // Ticked and left through the books link: stored, and the books tab is open.
    m.tap("MainPanel.persPopoutPanelCheckBox");
    m.tap("MainPanel.persBookPopoutPanel/Holder/SeeMoreButton");
    EXPECT_FALSE(shown(m.panel->popoutPanels));
    EXPECT_EQ(m.app.query("state Platform.prefs").value("isPersBookPopoutChecked", 0), 1);
    EXPECT_TRUE(shown(m.panel->scrollView[MainPanel::kBooksList]));
}

TEST(PersBookPopup, ComesByItselfOnTheFirstVisitOfThePersonalisedTabUnlessTickedEarlier) {
    struct Case {
        const char* name;
        bool tickedEarlier;
        bool expected;
    };
    for (const Case& c : {Case{"fresh", false, true}, Case{"ticked in an earlier run", true, false}}) {
        SCOPED_TRACE(c.name);
        MainScreen m([&](DataManager& d) { quietShowing(d); d.isPersBookChecked = c.tickedEarlier; });
        ASSERT_TRUE(m.ready());
        m.tap("MainPanel/TabBar/Tab4");
        EXPECT_EQ(shown(m.panel->persBookPopoutPanel), c.expected);
        // Called by name and not tapped, because in the ticked case the popup is not open and has
        // no button to tap.
        m.app.run("call MainPanel.OnClickClosePersBookPopoutPanel");
        m.tap("MainPanel/TabBar/Tab0");
        m.tap("MainPanel/TabBar/Tab4");
        EXPECT_FALSE(shown(m.panel->persBookPopoutPanel)) << "once a run";
    }
}

// Escape leaves the tutorial alone. Once that is walked, two panels are open together and each
// press closes one, newStuffPanel before the gift offer; the backdrop goes with the second.
TEST(Popups, TheEscapeKeyClosesTheTopmostPanelFirst) {
    MainScreen m;
    ASSERT_TRUE(m.ready());
    m.app.run("key Escape");
    EXPECT_TRUE(shown(m.panel->tutorialPanelMain)) << "the tutorial is walked, not escaped";
    for (int k = 0; k < 8; ++k) m.app.run("call MainPanel.OnClickNextTutorial");
    ASSERT_TRUE(shown(m.panel->newStuffPanel));
    ASSERT_TRUE(shown(m.panel->presentBoxPopoutPanel));
    m.app.run("key Escape");
    EXPECT_FALSE(shown(m.panel->newStuffPanel));
    EXPECT_TRUE(shown(m.panel->presentBoxPopoutPanel));
    m.app.run("key Escape");
    EXPECT_FALSE(shown(m.panel->popoutPanels));
}
