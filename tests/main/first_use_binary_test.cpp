// First use through the program itself: the intro, the tutorial by taps, the panels in their
// order, and a second start that shows none of the one-time panels.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/inspect.h"
#include "support/binary_script.h"

namespace fs = std::filesystem;

namespace {

using bk::test::ScriptRun;

ScriptRun runScript(const fs::path& data, const std::string& script) { return bk::test::runBinaryScript(data, script); }

// Visibility of each `element` query, in order.
std::vector<bool> visibility(const ScriptRun& run) {
    std::vector<bool> out;
    for (const auto& j : run.lines) {
        if (j.is_object() && j.contains("visible")) out.push_back(j["visible"].get<bool>());
    }
    return out;
}

const char* const kOneTimePanels[] = {"tutorialPanelMain", "newStuffPanel", "presentBoxPopoutPanel",
                                      "backgroundModePopoutPanel", "droopsPanel", "got30DropsPanel", "rateUsPanel"};

}  // namespace

TEST(FirstUseBinary, IntroTutorialAndPanelsInOrderThenARestartShowsNone) {
    std::ostringstream s;
    std::vector<bool> expected;
    auto expect = [&](const std::string& element, bool visible) {
        s << "element " << element << "\n";
        expected.push_back(visible);
    };
    // The launch scene hands over to "Main" in its first frames; the intro counts from there.
    s << "frames 2\nwait 4.3\n";
    expect("MainPanel", false);
    s << "wait 0.2\n";
    expect("MainPanel", true);
    for (int k : {0, 1, 2, 3, 4, 5, 7, 8}) {
        expect("MainPanel.tutorialPanel" + std::to_string(k), true);
        s << "tap MainPanel.tutorialPanel" << k << "/Holder/NextButton\n";
    }
    expect("MainPanel.tutorialPanelMain", false);
    expect("MainPanel.newStuffPanel", true);
    expect("MainPanel.presentBoxPopoutPanel", true);
    expect("MainPanel.backgroundModePopoutPanel", false);
    s << "tap MainPanel.newStuffPanel/Holder/CloseButton\n"
         "tap MainPanel.presentBoxPopoutPanelCheckBox\n"
         "tap MainPanel.presentBoxPopoutPanel/Holder/CloseButton\n"
         // A story opened and left: the next showing of the main screen.
         "tap MainPanel.childrenObjectsInSv0[0]/Button\n"
         "frames 2\n"
         "call StoryPanel.BackToMainMenu\n"
         "frames 2\n";
    expect("MainPanel", true);
    expect("MainPanel.backgroundModePopoutPanel", true);
    expect("MainPanel.presentBoxPopoutPanel", true);
    s << "tap MainPanel.backgroundModePopoutPanelCheckBox\n"
         "tap MainPanel.backgroundModePopoutPanel/Holder/CloseButton\n"
         "tap MainPanel.presentBoxPopoutPanel/Holder/CloseButton\n";
    expect("MainPanel.popoutPanels", false);

    auto data = bk::test::freshTempDir("first-use-data");
    ScriptRun first = runScript(data, s.str());
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(visibility(first), expected) << first.out;

    std::ostringstream again;
    again << "wait 4.6\n";
    for (const char* panel : kOneTimePanels) again << "element MainPanel." << panel << "\n";
    again << "element MainPanel\n";
    ScriptRun second = runScript(data, again.str());
    EXPECT_EQ(second.status, 0) << second.out;
    std::vector<bool> none(std::size(kOneTimePanels), false);
    none.push_back(true);
    EXPECT_EQ(visibility(second), none) << second.out;
    fs::remove_all(data);
}
