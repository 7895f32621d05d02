// At a desk, where the platform reports no touch screen, every adult gate says how a mouse
// passes it; on a phone it speaks of fingers only.
#include <gtest/gtest.h>

#include "input_app.h"

namespace bk {
namespace {

using test::InputApp;

// Walks four adult gates twice, as a phone and as a desk, and checks that the gate's text names
// both left and right on the desk only. Each case starts a fresh app, sets the touch screen flag,
// runs the steps between the bars that lead to the gate, then gathers the text laid out inside the
// gate's panel and searches it. The flag is set before the steps, so the gate opens under the
// setting being tested.
TEST(GateAtADesk, EveryGateSaysTheMouseWayOnlyWhereThereIsNoTouchScreen) {
    struct Gate {
        const char* what;
        std::string open;
        const char* panel;
    } gates[] = {
        {"main screen", "call MainPanel.OnClickShare", "MainPanel.parentalControlPanel"},
        {"settings", "call MainPanel.OpenProfilePanel|call ProfilePanel.OPenFirstLink", "ProfilePanel.parentalControlPanel"},
        {"player", "call MainPanel.TabButton0Clicked|call MainPanel.ReturnButtonIndex 0|call MainPanel.OnButtonClickGoToStoryPanel|"
                   "call StoryPanel.OnClickStopAfterChoice 1", "StoryPanel.parentalControlPanel"},
        {"book store", "call MainPanel.TabButton6Clicked|call MainPanel.ReturnButtonIndex 0|"
                       "call MainPanel.OnButtonClickGoToBookPanel|call BookPanel.OnClickGoToOrderPage|call BookPanel.OnClickSendMail",
         "BookPanel.parentalControlPanel"},
    };
    for (bool touchScreen : {true, false}) {
        for (const Gate& g : gates) {
            SCOPED_TRACE(std::string(g.what) + (touchScreen ? ", phone" : ", desk"));
            InputApp app;
            app.run(std::string("set Platform.touchScreen ") + (touchScreen ? "true" : "false"));
            std::istringstream steps(g.open);
            for (std::string step; std::getline(steps, step, '|');) ASSERT_EQ(app.run(step), "") << step;
            app.run("frames 2");
            ASSERT_TRUE(app.query(std::string("element ") + g.panel)["visible"]);
            Element* panel = nullptr;
            {
                // The part before the dot names the scene object, so
                // "MainPanel.parentalControlPanel" gives MainPanel, and the panel is looked up
                // under it.
                std::string name = g.panel;
                Scene& scene = *app.app->engine().scene();
                panel = scene.findObject(name.substr(0, name.find('.')))->find("ParentalControlPanel");
            }
            ASSERT_TRUE(panel);
            // Every shown text of the panel, together.
            std::string shown;
            for (const ui::LayoutNode& n : app.layout().nodes()) {
                // Climbs from each laid-out node towards the root; a text counts only when the
                // climb meets the panel, so words from the screen behind the gate stay out.
                for (const Element* e = n.element; e; e = e->parent()) {
                    if (e == panel && n.element->text) shown += n.element->text->text + " ";
                    if (e == panel) break;
                }
            }
            // Stems without endings, so that lijeva and lijevi both match; both sides must be
            // named.
            bool mouse = shown.find("lijev") != std::string::npos && shown.find("desn") != std::string::npos;
            EXPECT_EQ(mouse, !touchScreen) << shown;
        }
    }
}

}  // namespace
}  // namespace bk
