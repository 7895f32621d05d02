// The app with a keyboard only: Tab, the arrows and Enter go through the tutorial, open a
// classic story, play it and leave the player. Key mashing never gets past the adult gate.
#include <gtest/gtest.h>

#include <random>

#include "input_app.h"

namespace bk {
namespace {

using test::InputApp;

struct Keyboard {
    InputApp& app;
    std::string ring() {
        Json r = app.query("state Platform.focusRing");
        return r.is_string() ? r.get<std::string>() : "";
    }
    bool ringEndsWith(const std::string& tail) {
        std::string r = ring();
        return r.size() >= tail.size() && r.compare(r.size() - tail.size(), tail.size(), tail) == 0;
    }
    // Tab until the ring is on a control whose path ends so.
    bool tabTo(const std::string& tail, int most = 80) {
        for (int i = 0; i < most; ++i) {
            app.run("key Tab");
            if (ringEndsWith(tail)) return true;
        }
        return false;
    }
    Element* ringed() {
        std::vector<Element*> stack{&app.app->engine().scene()->root()};
        while (!stack.empty()) {
            Element* e = stack.back();
            stack.pop_back();
            if (e->focusRing) return e;
            for (std::size_t i = 0; i < e->childCount(); ++i) stack.push_back(e->child(i));
        }
        return nullptr;
    }
    void enter() {
        app.run("key Return");
        app.run("wait 0.6");
    }
};

TEST(KeyboardOnly, TutorialThenAClassicStoryPlayedAndThePlayerLeft) {
    InputApp app(BAJKOLIN_TEST_PACK, false);
    app.run("set DataManager.isIntroOptionActive false");
    Keyboard keys{app};
    for (int page = 0; page < 20 && !app.data().isTutorialBeenPlayed; ++page) {
        ASSERT_TRUE(keys.tabTo("/NextButton", 6)) << "page " << page << ": " << keys.ring();
        keys.enter();
    }
    ASSERT_TRUE(app.data().isTutorialBeenPlayed);
    // The first-run pop-ups, each closed from its own close button.
    for (int i = 0; i < 6; ++i) {
        app.run("key Tab");
        std::string on = keys.ring();
        if (on.find("/Lists/") != std::string::npos || on.find("/Header/") != std::string::npos) break;
        ASSERT_TRUE(keys.tabTo("Holder/CloseButton", 8)) << on;
        keys.enter();
    }
    ASSERT_TRUE(keys.tabTo("List0/ViewPort/Content/StoryTile/Button")) << keys.ring();
    Element* first = keys.ringed();
    ui::Box at = app.box(first);
    app.run("key Down");  // the tile below, and back
    EXPECT_NE(keys.ringed(), first);
    EXPECT_NE(keys.ring().find("List0/ViewPort/Content/StoryTile"), std::string::npos) << keys.ring();
    EXPECT_GT(app.box(keys.ringed()).y, at.y);
    EXPECT_NEAR(app.box(keys.ringed()).x, at.x, 1) << "straight down the column";
    app.run("key Up");
    EXPECT_EQ(keys.ringed(), first);
    keys.enter();
    ASSERT_TRUE(app.query("element StoryPanel")["visible"]);
    EXPECT_EQ(app.data().selectedStoryType, StoryTypesEnum::ClassicStories);

    ASSERT_TRUE(keys.tabTo("YellowPlayButton", 30)) << keys.ring();
    keys.enter();
    app.run("wait 1");
    EXPECT_TRUE(app.query("state AudioManager.musicSource")["isPlaying"]);
    ASSERT_TRUE(keys.tabTo("TopBar/BackButton", 30)) << keys.ring();
    keys.enter();
    EXPECT_FALSE(app.query("element StoryPanel")["visible"]);
    EXPECT_TRUE(app.query("element MainPanel")["visible"]);
    EXPECT_EQ(app.run("state Platform.links"), "[]");
}

TEST(KeyboardOnly, KeyMashingNeverPassesTheAdultGate) {
    InputApp app;
    const std::vector<std::string> keys = {"Tab", "Shift+Tab", "Return", "Space", "Up", "Down", "Left", "Right",
                                           "Escape", "A", "M", "1", "BackSpace", "Delete", "Home", "End",
                                           "AudioPlay", "AudioNext", "F11"};
    std::mt19937 random(23);
    // From the main screen, with the gate of the share button open, and anywhere mashing leads.
    app.run("call MainPanel.OpenProfilePanel");
    app.run("call ProfilePanel.OPenFirstLink");
    app.run("wait 1.5");  // armed
    for (int i = 0; i < 1500; ++i) {
        app.run("key " + keys[random() % keys.size()]);
        if (i % 7 == 0) app.run("frames 2");
        if (i % 300 == 0) app.run("call ProfilePanel.OPenFirstLink");
    }
    app.run("frames 40");
    EXPECT_EQ(app.run("state Platform.links"), "[]");
    EXPECT_EQ(app.run("state Platform.shares"), "[]");
    EXPECT_FALSE(app.app->engine().quitRequested());
}

}  // namespace
}  // namespace bk
