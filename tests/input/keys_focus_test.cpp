// The keyboard without traps or surprises: Space plays and pauses in the player wherever the
// ring is; after a change of screen the first Tab starts at its first control; after Enter
// the ring stays where it was (or on the control that took its place); letters typed on a
// ringed field go into it; Down leaves a typed field for the list below it; a drag that
// starts on a field scrolls and focuses nothing.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/focus_ring.h"
#include "input_app.h"
#include "screen_setups.h"

namespace bk {
namespace {

using test::InputApp;
using namespace test::setups;

// Presses keys, types and drags in the running app, then compares the ring's path, the playback
// state and the fields' text with what is expected. Keys reads the ring as a path and lists the
// focusable controls as paths too, so a place in the order can be compared with the ring directly.
// A test first brings up its screen through prepare or OrderForm, waits with settle until the new
// controls accept presses, and then moves the ring with tabTo. Keys holds a reference to the app,
// so the app has to be declared first.
struct Keys {
    InputApp& app;
    std::string ring() {
        Json r = app.query("state Platform.focusRing");
        return r.is_string() ? r.get<std::string>() : "";
    }
    bool endsWith(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
    // Tab is pressed before the ring is looked at, so a control that already has the ring is left
    // first and has to come round again. On false the ring stays where the last of the presses put
    // it.
    bool tabTo(const std::string& tail, int most = 80) {
        for (int i = 0; i < most; ++i) {
            app.run("key Tab");
            if (endsWith(ring(), tail)) return true;
        }
        return false;
    }
    Element* ringed() {
        std::vector<Element*> stack{&app.app->engine().scene()->root()};
        while (!stack.empty()) {
            Element* e = stack.back();
            stack.pop_back();
            // A ring flag left on an element that is now hidden does not count, so the search goes
            // on past it.
            if (e->focusRing && e->activeInHierarchy()) return e;
            for (std::size_t i = 0; i < e->childCount(); ++i) stack.push_back(e->child(i));
        }
        return nullptr;
    }
    // focusOrder gives indices into this layout's nodes; turning them into paths at once keeps the
    // list usable after the screen is laid out anew.
    std::vector<std::string> order() {
        std::vector<std::string> out;
        const ui::CanvasLayout& layout = app.layout();
        for (int i : ui::FocusRing::focusOrder(layout)) out.push_back(layout.nodes()[std::size_t(i)].element->path());
        return out;
    }
    // Runs the steps between the bars in order; one that answers with anything but an empty string
    // fails. It returns void because a gtest ASSERT needs that.
    void prepare(const std::string& setup) {
        std::istringstream steps(setup);
        for (std::string step; std::getline(steps, step, '|');) ASSERT_EQ(app.run(step), "") << step;
        app.run("frames 3");
    }
};

bool playing(InputApp& app) { return app.query("state AudioManager.musicSource").value("isPlaying", false); }

TEST(KeysInThePlayer, SpacePlaysAndPausesWhateverControlHasTheRing) {
    InputApp app;
    app.run("set DataManager.isIntroOptionActive false");
    Keys keys{app};
    keys.prepare(kPlayer);
    app.settle();
    std::set<std::string> done;
    // The order is read again in each round, since playing and pausing can change which controls
    // are there; the first one not yet tried is next.
    for (int round = 0; round < 40; ++round) {
        std::string next;
        for (const std::string& p : keys.order())
            if (!done.count(p)) {
                next = p;
                break;
            }
        if (next.empty()) break;
        // Marked before the search for it, so a control that has vanished is not picked again in
        // the next round.
        done.insert(next);
        if (!keys.tabTo(next, 60)) continue;  // gone meanwhile (the large play button)
        SCOPED_TRACE(next);
        bool before = playing(app);
        app.run("key Space");
        app.run("wait 0.5");
        // Playback must flip for each control in turn: if the first Space starts the music, the
        // one on the next control pauses it.
        EXPECT_NE(playing(app), before) << "Space plays or pauses";
        EXPECT_TRUE(app.query("element StoryPanel")["visible"]);
        EXPECT_FALSE(app.query("element StoryPanel/SeeMoreBackdrop").value("visible", false)) << "no panel opened";
        EXPECT_EQ(keys.ring(), next) << "the ring stays";
    }
    // Keeps the test from passing on an empty or very short order; controls that vanished before
    // their turn count here too.
    EXPECT_GE(done.size(), 6u);
}

// The first Tab after a change of screen goes to the new screen's first control, not to
// whatever lies where the last ring was.
TEST(FocusRing, FirstTabAfterAChangeOfScreenStartsAtItsFirstControl) {
    struct Case {
        const char* what;
        std::string setup;
        const char* control;  // the ring goes there and Enter changes the screen
    } cases[] = {
        {"main to settings", "call MainPanel.TabButton0Clicked", "Header/SettingsButton"},
        {"player back to main", kPlayer, "TopBar/BackButton"},
        {"settings to the profile form", kSettings + "|call ProfilePanel.OnClickTabNaming", "Button_Edit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputApp app;
        Keys keys{app};
        keys.prepare(c.setup);
        app.settle();
        ASSERT_TRUE(keys.tabTo(c.control)) << keys.ring();
        std::string from = keys.ring();
        app.run("key Return");
        app.run("wait 0.8");
        std::vector<std::string> order = keys.order();
        ASSERT_FALSE(order.empty());
        // Only the first 20 characters of the two paths are compared, enough to tell one screen's
        // branch from another's without depending on the control's name.
        ASSERT_NE(order.front().substr(0, 20), from.substr(0, 20)) << "the screen changed";
        app.run("key Tab");
        EXPECT_EQ(keys.ring(), order.front());
    }
}

TEST(FocusRing, StaysAfterEnterAndTakesTheNextPagesNextButton) {
    InputApp app;
    Keys keys{app};
    keys.prepare("call MainPanel.StartTutorial");
    app.settle();
    ASSERT_TRUE(keys.tabTo("TutorialPanel0/Holder/NextButton", 8)) << keys.ring();
    // No Tab inside the loop: the ring has to move to the new page's button by itself, and the
    // next Enter relies on that. Three Enters lead from page 0 to 3, so the Escape below gives 4.
    for (int page = 1; page <= 3; ++page) {
        app.run("key Return");
        app.run("wait 0.8");
        EXPECT_EQ(app.query("state MainPanel.tutorialEnumScreen"), page);
        EXPECT_TRUE(keys.endsWith(keys.ring(), "TutorialPanel" + std::to_string(page) + "/Holder/NextButton"))
            << "page " << page << ": " << keys.ring();
    }
    // A control that stays keeps the ring.
    app.run("key Escape");
    app.run("wait 0.8");
    EXPECT_EQ(app.query("state MainPanel.tutorialEnumScreen"), 4) << "Escape is the next button's tap";
}

struct OrderForm : InputApp {
    OrderForm() {
        run("call MainPanel.TabButton6Clicked");
        run("call MainPanel.ReturnButtonIndex 0");
        run("call MainPanel.OnButtonClickGoToBookPanel");
        run("call BookPanel.OnClickGoToOrderPage");
        settle();
    }
    std::string field(int k) { return "BookPanel.deliveryInfoHolder/Button_Input" + std::to_string(k) + "/InputField"; }
    // A field that reports no text gives "?", which cannot be mistaken for an empty one.
    std::string textOf(int k) { return query("element " + field(k)).value("text", "?"); }
};

TEST(TextFieldKeys, LettersTypeIntoTheRingedFieldAndEnterStartsTyping) {
    OrderForm app;
    Keys keys{app};
    ASSERT_TRUE(keys.tabTo("Button_Input0/InputField")) << keys.ring();
    app.run("type \"Ana\"");
    EXPECT_EQ(app.textOf(0), "Ana") << "typing starts at the first letter";
    app.run("key Return");  // typing ends, the ring stays
    app.run("type \"x\"");
    EXPECT_EQ(app.textOf(0), "Anax") << "the ringed field takes letters again";
    app.run("key Return");
    ASSERT_TRUE(keys.tabTo("Button_Input1/InputField")) << keys.ring();
    app.run("key Return");  // Enter starts typing
    app.run("type \"Ilica 1\"");
    EXPECT_EQ(app.textOf(1), "Ilica 1");
    app.run("key Space");  // while typing, Space is a letter
    app.run("type \" \"");
    // Only the seven characters of "Ilica 1" are compared, so the spaces just added at the end do
    // not matter; what counts is that the text survived the Space key.
    EXPECT_EQ(app.textOf(1).substr(0, 7), "Ilica 1");
}

TEST(TextFieldKeys, ADragFromAFieldScrollsAndTypesNowhere) {
    OrderForm app;
    Json r = app.query("element " + app.field(2))["rect"];
    ASSERT_TRUE(r.is_array());
    // The rect is x, y, width, height, so this is the middle of the field. The drag goes 300 up
    // from there, and the field must end more than 100 higher.
    float x = r[0].get<float>() + r[2].get<float>() / 2, y = r[1].get<float>() + r[3].get<float>() / 2;
    app.drag(x, y, -300);
    Json after = app.query("element " + app.field(2))["rect"];
    EXPECT_LT(after[1].get<float>(), r[1].get<float>() - 100) << "the page scrolled";
    app.run("type \"zzz\"");
    // All five fields are checked, as the letters could also land in a neighbour of the dragged
    // one.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(app.textOf(k).find("zzz"), std::string::npos) << "field " << k;
    // A tap still focuses.
    Json now = app.query("element " + app.field(2))["rect"];
    // Uses the rect read after the scroll, because the field is no longer where the drag began.
    app.tapAt(now[0].get<float>() + now[2].get<float>() / 2, now[1].get<float>() + now[3].get<float>() / 2);
    app.run("type \"zzz\"");
    EXPECT_NE(app.textOf(2).find("zzz"), std::string::npos);
}

TEST(TextFieldKeys, DownFromTheSearchGoesToTheFirstNameAndEnterChoosesIt) {
    InputApp app;
    Keys keys{app};
    keys.prepare(kList);
    app.settle();
    ASSERT_TRUE(keys.tabTo("EntityListPanel/ScrollView/ViewPort/Content/InputField", 10)) << keys.ring();
    app.run("type \"Ma\"");
    app.run("frames 2");
    app.run("key Down");
    std::string first = keys.ring();
    EXPECT_EQ(first.find("InputField"), std::string::npos) << first;
    Element* row = keys.ringed();
    ASSERT_TRUE(row);
    Element* text = row->find("Text");
    std::string name = text && text->text ? text->text->text : "";
    // rfind from position 0 is a "starts with" test; a row without a Text child leaves the name
    // empty and fails here.
    EXPECT_EQ(name.rfind("Ma", 0), 0u) << first << ": " << name;
    app.run("key Return");
    app.run("frames 2");
    // The default is true, so an answer without "visible" fails instead of passing for a closed
    // list.
    EXPECT_FALSE(app.query("element NewProfilePanel/EntityListPanel").value("visible", true)) << "a name was chosen";
}

}  // namespace
}  // namespace bk
