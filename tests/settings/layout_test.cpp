// The settings screen's layout: it loads cleanly into the app and the driver reaches every
// element and value that the screen names.
#include "app/app.h"
#include "engine/scene/layout_loader.h"
#include "settings_rig.h"
#include "support/test_engine.h"

using namespace bk;
using test::SettingsScreen;

TEST(SettingsLayout, LoadsWithoutProblemsAndStartsHidden) {
    // Comes before the load, so the app's own component types are known when the loader builds the
    // Main layout.
    registerAppComponents();
    LayoutLoader loader(std::filesystem::path(BAJKOLIN_TEST_PACK) / "layouts");
    test::TestEngine te(BAJKOLIN_TEST_PACK);
    auto scene = loader.load(te.engine, "Main");
    ASSERT_NE(scene, nullptr);
    // The loader reports on the whole Main layout, so only problems that mention this screen count
    // here. "ProfilePanel" and "_profilePanel" are both searched for because find minds the
    // capital letter.
    for (const std::string& problem : loader.problems()) {
        EXPECT_EQ(problem.find("settings"), std::string::npos) << problem;
        EXPECT_EQ(problem.find("ProfilePanel"), std::string::npos) << problem;
        EXPECT_EQ(problem.find("_profilePanel"), std::string::npos) << problem;
    }
    Element* panel = scene->findObject("ProfilePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
}

TEST(SettingsLayout, EveryNamedElementAndValueIsReachableByTheDriver) {
    SettingsScreen s;
    const char* elements[] = {
        "backgroundMusicButton/Image", "autoplayButton/Image", "relaxingMusicButton/Image", "introButton/Image",
        "shortLulButton/Image", "longLulButton/Image", "soloGuitarLulButton/Image", "dreamWorldLulButton/Image",
        "pointsText", "pointsTextProfilePanel", "firstLink", "secondLink", "parentalControlPanel",
        "addNewEntityButton", "newProfilePanel", "allNamesPanel", "inputField", "placeholderText",
        "sendNewNamePanel", "mainMenu", "optionsPanel/Scroll View/Viewport/Content/OptionsHolder/Button_LockScreen/Image",
        "profileListScrollView/Viewport/Content/ProfilesList", "allNamesListScrollView/Viewport/Content",
        "tabOptionsButton", "tabNamingButton", "tabOptionsUnderbar", "tabNamingUnderbar",
    };
    for (const char* path : elements) {
        // The path is quoted for the driver because some of them contain spaces, as in "Scroll
        // View".
        std::string out = s.run(std::string("element \"ProfilePanel.") + path + "\"");
        // A reply that begins with "error" gives 0 here, and any other reply gives npos, so the
        // check is that the reply does not start with it.
        EXPECT_NE(out.rfind("error", 0), 0u) << path << ": " << out;
    }
    // Compares pointers: the panel's field must be the very element found under the list, not
    // another with the same name.
    EXPECT_EQ(s.panel->svContentObject, s.panel->profileListScrollView->find("Viewport/Content/ProfilesList"));
    EXPECT_EQ(s.panel->svNamesContentObject, s.panel->allNamesListScrollView->find("Viewport/Content"));
    for (const char* value : {"isLullabieListening", "buttonIndexOnCLick", "isParentalControlPanelActive",
                              "isFirstLinkClicked", "isSecondLinkClicked", "childrenObjectsInSv",
                              "childrenObjectsInSvNames", "allNamesListInstantiated"}) {
        std::string out = s.run(std::string("state ProfilePanel.") + value);
        EXPECT_NE(out.rfind("error", 0), 0u) << value << ": " << out;
    }
    EXPECT_TRUE(s.element("inputField").contains("text"));
    // The main screen's settings button reached this screen and hid itself.
    EXPECT_FALSE(s.app.find<MainPanel>()->element().activeSelf());
    // The main screen must hold this same panel element, or its settings button would lead to a
    // different one.
    EXPECT_EQ(s.app.find<MainPanel>()->_profilePanel, &s.panel->element());
}

// Big enough for a finger: every control of the screen is at least 110 layout units high.
TEST(SettingsLayout, ControlsAreLargeTouchTargets) {
    SettingsScreen s;
    const char* controls[] = {
        "backgroundMusicButton", "autoplayButton", "relaxingMusicButton", "introButton", "shortLulButton",
        "longLulButton", "soloGuitarLulButton", "dreamWorldLulButton", "firstLink", "secondLink",
        "addNewEntityButton", "inputField",
    };
    for (const char* c : controls) {
        // The size is width first and then height, so the finger rule of 110 is checked on
        // size[1].
        Json size = s.element(c)["size"];
        EXPECT_GE(size[1].get<double>(), 110) << c;
        EXPECT_GE(size[0].get<double>(), 400) << c;
    }
    // Three tabs share the bar: each a third of it, still a thumb's width and more.
    for (const char* c : {"tabOptionsButton", "tabNamingButton", "tabListeningButton"}) {
        Json size = s.element(c)["size"];
        EXPECT_GE(size[1].get<double>(), 110) << c;
        // The layout is 1080 units wide, so a third of the bar is at most 360 and the 400 asked of
        // the other controls can't be met here.
        EXPECT_GE(size[0].get<double>(), 320) << c;
    }
}

// The Escape key (a keyboard's back) closes the topmost panel first, then leaves the screen.
TEST(SettingsLayout, EscapeClosesTheTopmostPanelAndThenGoesBack) {
    SettingsScreen s;
    ASSERT_EQ(s.tap("firstLink"), "");
    ASSERT_EQ(s.run("key Escape"), "");
    EXPECT_FALSE(s.element("parentalControlPanel")["visible"]);
    // Closing the parental panel has to clear the remembered link as well, not just hide the
    // panel.
    EXPECT_FALSE(s.panel->isFirstLinkClicked);

    // Builds a stack to close: the naming tab, the list of all names opened from it, and the
    // missing-name panel opened from that list.
    ASSERT_EQ(s.tap("tabNamingButton"), "");
    ASSERT_EQ(s.tap("namingPanel/Scroll View/Viewport/Content/AllNamesButton"), "");
    ASSERT_EQ(s.tap("allNamesPanel/Footer/MissingNameButton"), "");
    ASSERT_EQ(s.run("key Escape"), "");
    EXPECT_FALSE(s.element("sendNewNamePanel")["visible"]);
    // One press closes one panel: the list underneath must still be visible after the first
    // Escape.
    EXPECT_TRUE(s.element("allNamesPanel")["visible"]);
    ASSERT_EQ(s.run("key Escape"), "");
    EXPECT_FALSE(s.element("allNamesPanel")["visible"]);
    // The second Escape closes the list but leaves the settings screen open. Only the third, with
    // no panel left, goes back.
    EXPECT_TRUE(s.panel->element().activeSelf());
    ASSERT_EQ(s.run("key Escape"), "");
    EXPECT_FALSE(s.panel->element().activeSelf());
    // activeInHierarchy also needs every parent to be active, so the main screen is really back
    // and not merely switched on under something hidden.
    EXPECT_TRUE(s.app.find<MainPanel>()->element().activeInHierarchy());
}
