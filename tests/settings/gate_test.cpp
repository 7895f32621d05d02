// The two documents behind the adult gate, with touches through the driver as fingers give them.
#include "engine/ui/canvas_layout.h"
#include "engine/ui/pointer_dispatcher.h"
#include "settings_rig.h"

using namespace bk;
using test::SettingsScreen;

namespace {
const char* kTerms = "https://example.com/bajkolin/uvjeti-koristenja";
const char* kPrivacy = "https://example.com/bajkolin/zastita-podataka";
}  // namespace

TEST(SettingsGate, GesturesThroughTheScreen) {
    // One gesture at the gate: which link raised it, how long it had been shown, the driver
    // commands in order, and the two outcomes, a document opened and the gate still visible. They
    // are separate because a gesture can close the gate without opening anything.
    struct Case {
        const char* name;
        const char* link;          // the control tapped
        double waitBefore;         // seconds from showing the gate to the gesture
        std::vector<std::string> touches;
        const char* opened;        // nullptr: nothing
        bool stillShown;
    };
    const std::vector<std::string> oneFinger = {"touch down 0 500 900", "frames 2", "touch up 0", "frames 2"};
    // Finger 0 goes down first and is lifted while finger 1 still rests on the screen. This is the
    // order that opens a document; the frames between the commands let the app see each step on
    // its own.
    const std::vector<std::string> twoFirstUp = {"touch down 0 300 900", "frames 1", "touch down 1 700 900",
                                                 "frames 2", "touch up 0", "frames 2", "touch up 1", "frames 2"};
    // The same two fingers at the same places, but finger 1 leaves first. Only the order of
    // lifting differs from the list above, and that is enough for the gate to close without a
    // document.
    const std::vector<std::string> twoSecondUp = {"touch down 0 300 900", "frames 1", "touch down 1 700 900",
                                                  "frames 2", "touch up 1", "frames 2", "touch up 0", "frames 2"};
    // The waits lie on both sides of the gate's first second. After 0.3 s plus a few frames
    // gestures are still ignored and the gate stays; after 1.2 s any of these gestures closes it,
    // and only the right one opens the address of the link that was tapped.
    const Case cases[] = {
        {"one finger in the first second", "firstLink", 0.3, oneFinger, nullptr, true},
        {"two fingers in the first second", "firstLink", 0.3, twoFirstUp, nullptr, true},
        {"one finger", "firstLink", 1.2, oneFinger, nullptr, false},
        {"two fingers, first lifted", "firstLink", 1.2, twoFirstUp, kTerms, false},
        {"two fingers, first lifted, second document", "secondLink", 1.2, twoFirstUp, kPrivacy, false},
        {"two fingers, second lifted first", "firstLink", 1.2, twoSecondUp, nullptr, false},
    };
    for (const Case& c : cases) {
        SettingsScreen s;
        ASSERT_EQ(s.tap(c.link), "") << c.name;
        EXPECT_TRUE(s.element("parentalControlPanel")["visible"]) << c.name;
        // Visible and active are two states: the panel is shown at once, but the flag that lets it
        // take gestures is still false.
        EXPECT_FALSE(s.app.query("state ProfilePanel.isParentalControlPanelActive")) << c.name;
        std::ostringstream wait;
        wait << "wait " << c.waitBefore;
        s.run(wait.str());
        for (const std::string& command : c.touches) ASSERT_EQ(s.run(command), "") << c.name << ": " << command;
        Json links = s.links();
        if (c.opened) {
            ASSERT_EQ(links.size(), 1u) << c.name;
            EXPECT_EQ(links[0], c.opened) << c.name;
        } else {
            EXPECT_TRUE(links.empty()) << c.name << ": " << links.dump();
        }
        EXPECT_EQ(s.element("parentalControlPanel")["visible"].get<bool>(), c.stillShown) << c.name;
        // A closed gate must forget which link raised it, whether or not a document was opened;
        // otherwise the next gesture could still act on the old choice.
        if (!c.stillShown) {
            EXPECT_FALSE(s.panel->isFirstLinkClicked) << c.name;
            EXPECT_FALSE(s.panel->isSecondLinkClicked) << c.name;
            EXPECT_FALSE(s.app.query("state ProfilePanel.isParentalControlPanelActive")) << c.name;
        } else {
            // Nothing counted yet; a second later the gate takes gestures.
            EXPECT_FALSE(s.app.query("state ProfilePanel.isParentalControlPanelActive")) << c.name;
            s.run("wait 1");
            EXPECT_TRUE(s.app.query("state ProfilePanel.isParentalControlPanelActive")) << c.name;
            // About 1.3 s have passed since the gate appeared, so the same gesture now counts.
            // Exactly one link shows that the earlier touches left nothing behind that opens a
            // second one.
            for (const std::string& command : twoFirstUp) s.run(command);
            EXPECT_EQ(s.links().size(), 1u) << c.name;
        }
    }
}

// Where a finger lands on the laid-out screen: with the gate shown it meets the gate's panel,
// never the switch below it.
TEST(SettingsGate, TheGateCoversTheScreenSoAFingerReachesNoControlBelowIt) {
    SettingsScreen s;
    // Computes the layout anew at each call, because showing the gate changes what lies on top,
    // and then hits the middle of the autoplay switch. A missing node is reported with EXPECT and
    // an empty path, since ASSERT cannot be used in a lambda that returns a value.
    auto hitAtSwitch = [&] {
        ui::CanvasLayout layout;
        layout.compute(*s.app.app->engine().scene(), 540, 960);
        const ui::LayoutNode* node = layout.nodeOf(s.panel->autoplayButton);
        EXPECT_NE(node, nullptr);
        if (!node) return std::string();
        Element* hit = ui::hitTest(layout, node->box.x + node->box.w / 2, node->box.y + node->box.h / 2);
        return hit ? hit->path() : std::string("nothing");
    };
    // Without the gate the point must reach the switch, or the second hit would prove nothing
    // about covering.
    std::string below = hitAtSwitch();
    EXPECT_NE(below.find("Button_Autoplay"), std::string::npos) << below;
    ASSERT_EQ(s.tap("firstLink"), "");
    std::string covered = hitAtSwitch();
    EXPECT_NE(covered.find("ParentalControlPanel"), std::string::npos) << covered;
}

TEST(SettingsGate, LeavingTheScreenDropsWhatWaitedBehindTheGate) {
    SettingsScreen s;
    ASSERT_EQ(s.tap("secondLink"), "");
    // Past the first second, so the screen is left while the gate would already accept the opening
    // gesture.
    s.run("wait 1.2");
    ASSERT_EQ(s.run("call ProfilePanel.BackToMainMenu"), "");
    EXPECT_FALSE(s.panel->isSecondLinkClicked);
    s.open();
    EXPECT_FALSE(s.element("parentalControlPanel")["visible"]);
    EXPECT_FALSE(s.app.query("state ProfilePanel.isParentalControlPanelActive"));
    // The gesture that opens a document at an active gate. On the reopened screen it must find
    // neither a gate nor a remembered link.
    for (const char* command : {"touch down 0 300 900", "frames 1", "touch down 1 700 900", "frames 2",
                                "touch up 0", "frames 2", "touch up 1", "frames 2"}) {
        s.run(command);
    }
    EXPECT_TRUE(s.links().empty());
}

TEST(SettingsGate, ADocumentAddressThatIsNotAWebPageIsNotOpened) {
    // A local file, a script, a web address with a space in it and an empty one. Each gets its own
    // screen, so the links and log lines counted belong to that address alone.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "https://a.hr/x y", ""}) {
        SettingsScreen s;
        // The setting changes after the screen is up, so this relies on the address being read
        // when the document is opened.
        s.app.app->platform().settings["termsLink"] = address;
        ASSERT_EQ(s.run("call ProfilePanel.OpenFirstLinkAfterParental"), "");
        EXPECT_TRUE(s.links().empty()) << address;
        EXPECT_EQ(test::logLinesWith("termsLink"), 1) << address;
    }
}
