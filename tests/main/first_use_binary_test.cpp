// First use through the program itself: the intro, the tutorial by taps, the panels in their
// order, and a second start that shows none of the one-time panels.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/inspect.h"
#include "support/test_engine.h"

namespace fs = std::filesystem;

namespace {

struct ScriptRun {
    std::vector<bk::Json> lines;
    std::string raw;
    int status;
};

ScriptRun runScript(const fs::path& data, const std::string& script) {
    auto dir = bk::test::freshTempDir("first-use");
    std::ofstream(dir / "s.txt") << script;
    std::string cmd = std::string(BAJKOLIN_BINARY) + " --headless --content " + BAJKOLIN_TEST_PACK + " --data " +
                      data.string() + " --script " + (dir / "s.txt").string() + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    int status = pclose(p);
    fs::remove_all(dir);
    ScriptRun run{{}, out, WEXITSTATUS(status)};
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(bk::Json::parse(line, nullptr, false));
    return run;
}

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
    EXPECT_EQ(first.status, 0) << first.raw;
    EXPECT_EQ(visibility(first), expected) << first.raw;

    std::ostringstream again;
    again << "wait 4.6\n";
    for (const char* panel : kOneTimePanels) again << "element MainPanel." << panel << "\n";
    again << "element MainPanel\n";
    ScriptRun second = runScript(data, again.str());
    EXPECT_EQ(second.status, 0) << second.raw;
    std::vector<bool> none(std::size(kOneTimePanels), false);
    none.push_back(true);
    EXPECT_EQ(visibility(second), none) << second.raw;
    fs::remove_all(data);
}
