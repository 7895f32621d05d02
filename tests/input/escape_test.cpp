// Escape and a tap on the shown screen's back or close control are one thing: over every
// screen and panel, Escape gives exactly the state that the tap gives, and never shows a
// screen under a panel that is still open.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string_view>

#include "support/case_name.h"
#include "input_app.h"
#include "screen_setups.h"
#include "engine/ui/escape_control.h"
#include "screens/main/MainPanel.h"

namespace bk::test::setups {
// The screen names the test case in ctest's list.
static void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }
}  // namespace bk::test::setups

namespace bk {
namespace {

using test::InputApp;
using namespace test::setups;

// Everything shown, and the state that the close paths change.
std::set<std::string> snapshot(InputApp& app) {
    std::set<std::string> out;
    for (const ui::LayoutNode& n : app.layout().nodes()) out.insert(n.element->path());
    for (const char* path : {"DataManager.activeProfileIndex", "DataManager.profiles", "DataManager.isEditProfile",
                             "Platform.frameRate", "PowerSaverPanel.clickedCounter", "Platform.links"})
        out.insert(std::string(path) + "=" + app.run(std::string("state ") + path));
    return out;
}

void prepare(InputApp& app, const std::string& setup) {
    std::istringstream steps(setup);
    for (std::string step; std::getline(steps, step, '|');) ASSERT_EQ(app.run(step), "") << step;
    app.run("frames 3");
}

Element* controlOf(InputApp& app, const std::string& path) {
    auto slash = path.find('/');
    Element* top = app.app->engine().scene()->findObject(path.substr(0, slash));
    return top && slash != std::string::npos ? top->find(path.substr(slash + 1)) : top;
}

// One app at a time: the engine of the running app is the last one made.
std::set<std::string> afterClosing(const Case& c, bool escape) {
    InputApp app;
    prepare(app, c.setup);
    Json shown = app.query(std::string("element \"") + c.control + "\"");
    EXPECT_TRUE(shown.value("visible", false)) << "the setup shows the control";
    if (escape) {
        EXPECT_EQ(ui::escapeControl(app.layout()), controlOf(app, c.control)) << "Escape finds that control";
        EXPECT_EQ(app.run("key Escape"), "");
    } else {
        EXPECT_EQ(app.run(std::string("tap \"") + c.control + "\""), "");
    }
    app.run("wait 0.7");
    return snapshot(app);
}

// One case per screen, so that ctest runs them side by side.
class EscapeOnEachScreen : public ::testing::TestWithParam<Case> {};

TEST_P(EscapeOnEachScreen, GivesExactlyWhatATapOnTheTopmostBackOrCloseControlGives) {
    const Case& c = GetParam();
    std::set<std::string> tapped = afterClosing(c, false);
    EXPECT_EQ(afterClosing(c, true), tapped);
}

INSTANTIATE_TEST_SUITE_P(EscapeKey, EscapeOnEachScreen, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Case>& info) { return bk::test::caseName(info.param.what); });

// The two cases that left a screen half-closed.
TEST(EscapeKey, NeverLeavesTheProfileFormOrThePowerSaverHalfClosed) {
    InputApp app;
    int profiles = int(app.data().profiles.size());
    prepare(app, kCreate + "|call NewProfilePanel.OnClickCreateMaleProfile");
    app.run("key Escape");
    app.run("frames 2");
    EXPECT_EQ(int(app.data().profiles.size()), profiles) << "the blank profile is gone";
    EXPECT_EQ(app.data().activeProfileIndex, 0);
    EXPECT_FALSE(app.query("element NewProfilePanel")["visible"]);
    EXPECT_TRUE(app.query("element ProfilePanel")["visible"]) << "the form went back to the settings";
    EXPECT_FALSE(app.query("element MainPanel")["visible"]);

}

TEST(EscapeKey, TwiceOnThePowerSaverIsItsDoubleTapAndThePlayerStays) {
    InputApp player;
    prepare(player, kScreens[2].setup);
    ASSERT_TRUE(player.query("element PowerSaverPanel")["visible"]);
    player.run("key Escape");  // the overlay's first tap
    player.run("frames 2");
    EXPECT_TRUE(player.query("element PowerSaverPanel")["visible"]);
    player.run("key Escape");  // and its second: gone, at full speed again
    player.run("frames 2");
    EXPECT_FALSE(player.query("element PowerSaverPanel")["visible"]);
    EXPECT_TRUE(player.query("element StoryPanel")["visible"]) << "the player stays";
    EXPECT_FALSE(player.query("element MainPanel")["visible"]);
    EXPECT_EQ(player.run("state Platform.frameRate"), "30");
}

}  // namespace
}  // namespace bk

namespace bk {
namespace {

// A confirmed change of name reaches the main screen the way back: Escape from the form's
// list, the confirm, Escape from the settings.
TEST(EscapeKey, AfterAConfirmedNameTheWayBackShowsItOnThePersonalisedTab) {
    test::InputApp app;
    prepare(app, kList);
    std::string before = app.query("element MainPanel.personalizedPanelNameButton/Text_Name")["text"];
    std::string name, row;
    for (int k = 0; k < 400 && name.empty(); ++k) {
        row = "NewProfilePanel.childrenObjectsInSv[" + std::to_string(k) + "]";
        Json e = app.query("element " + row);
        std::string text = app.query("element " + row + "/Text").value("text", "");
        if (e.value("visible", false) && text != before) name = text;
    }
    ASSERT_FALSE(name.empty());
    ASSERT_EQ(app.run("tap " + row), "");
    ASSERT_EQ(app.run("call NewProfilePanel.OnClickCreateProfileAudioData"), "");
    app.run("frames 2");
    app.run("key Escape");  // the settings' back
    app.run("frames 3");
    ASSERT_TRUE(app.query("element MainPanel")["visible"]);
    EXPECT_EQ(app.query("element MainPanel.personalizedPanelNameButton/Text_Name")["text"], name);
}

}  // namespace
}  // namespace bk
