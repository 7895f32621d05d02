/*
 * Sends scripted touches to an adult gate and checks whether it passes, cancels or stays shown. A
 * small screen component asks the gate for its verdict in its update and counts the answers, and a
 * rig puts that screen and a hidden panel into a running scene. The tests open the gate, step
 * frames until it is armed or deliberately stop short, and then touch or close it. Touches need a
 * frame after them, since the gate is only asked during an update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/AdultGate.h"
#include "engine/scene/component.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "support/test_engine.h"

using namespace bk;

namespace {

// A screen that keeps a gate and counts what the gate let through.
class GatedScreen : public Component {
public:
    std::string_view typeName() const override { return "GatedScreen"; }
    void update(float) override {
        switch (gate.Check(engine().input())) {
            case AdultGate::Verdict::Pass: ++passed; break;
            case AdultGate::Verdict::Cancel: ++cancelled; break;
            case AdultGate::Verdict::None: break;
        }
    }
    // Hiding the screen's element ends up here, so a gate cannot stay armed behind a hidden
    // screen.
    void onDisable() override { gate.Close(); }
    AdultGate gate;
    int passed = 0, cancelled = 0;
};

struct Rig {
    test::TestEngine t;
    Element* panel = nullptr;
    GatedScreen* screen = nullptr;
    Rig() {
        auto scene = t.makeScene();
        Element* holder = scene->root().addChild(std::make_unique<Element>("Screen"));
        panel = holder->addChild(std::make_unique<Element>("Gate"));
        // Starts hidden, so a panel seen later was shown by the gate.
        panel->setActive(false);
        screen = static_cast<GatedScreen*>(holder->addComponent(std::make_unique<GatedScreen>()));
        t.start(std::move(scene));
    }
    Input& in() { return t.engine.input(); }
};

struct GateCase {
    const char* name;
    double openFor;  // seconds between showing the gate and the gesture
    std::vector<std::string> gesture;
    int passed, cancelled;
    bool panelShownAfter;
};

// Lets a failing test print the case's name instead of its raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class Gestures : public testing::TestWithParam<GateCase> {};

}  // namespace

TEST_P(Gestures, PassOrCancelOrNothing) {
    const GateCase& c = GetParam();
    Rig r;
    r.screen->gate.Open(*r.screen, r.panel);
    EXPECT_TRUE(r.panel->activeSelf());
    // Counts 30 frames to a second: 0.5 gives 15 frames, before arming, and 1.1 gives 33, just
    // after it.
    r.t.frames(int(c.openFor * 30));
    for (const std::string& step : c.gesture) {
        if (step == "down0") r.in().touchDown(0, 10, 10);
        if (step == "down1") r.in().touchDown(1, 900, 900);
        if (step == "up0") r.in().touchUp(0);
        if (step == "up1") r.in().touchUp(1);
        r.t.frames(1);
    }
    // Two spare frames after the gesture, in which a verdict reported twice would push a count too
    // high.
    r.t.frames(2);
    EXPECT_EQ(r.screen->passed, c.passed);
    EXPECT_EQ(r.screen->cancelled, c.cancelled);
    EXPECT_EQ(r.panel->activeSelf(), c.panelShownAfter);
}

// The lambda makes each case's name part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AdultGate, Gestures,
    testing::Values(
        GateCase{"TapInTheFirstSecondDoesNothing", 0.5, {"down0", "up0"}, 0, 0, true},
        GateCase{"TwoFingersInTheFirstSecondDoNothing", 0.2, {"down0", "down1", "up0", "up1"}, 0, 0, true},
        GateCase{"OneFingerAfterArmingCancels", 1.1, {"down0", "up0"}, 0, 1, false},
        GateCase{"TwoFingersFirstLiftedPasses", 1.1, {"down0", "down1", "up0", "up1"}, 1, 0, false},
        GateCase{"TwoFingersSecondLiftedFirstThenTheLastCancels", 1.1,
                 {"down0", "down1", "up1", "up0"}, 0, 1, false},
        GateCase{"BothLiftedInOneFramePasses", 1.1, {"down0", "down1", "up0"}, 1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdultGate, HidingTheScreenClosesItAndALaterGestureDoesNothing) {
    Rig r;
    r.screen->gate.Open(*r.screen, r.panel);
    r.t.frames(40);
    ASSERT_TRUE(r.screen->gate.IsArmed());
    r.screen->element().setActive(false);
    // Checked without a frame in between: the gate has to close during setActive itself.
    EXPECT_FALSE(r.screen->gate.IsArmed());
    r.screen->element().setActive(true);
    // Showing the screen again must not bring back the panel, whose own flag was cleared by the
    // closing.
    EXPECT_FALSE(r.panel->activeSelf());
    r.in().touchDown(0, 0, 0);
    r.in().touchDown(1, 0, 0);
    r.t.frames(1);
    r.in().touchUp(0);
    r.t.frames(2);
    EXPECT_EQ(r.screen->passed, 0);
}

TEST(AdultGate, ClosingBeforeItArmsKeepsItDisarmed) {
    Rig r;
    r.screen->gate.Open(*r.screen, r.panel);
    r.t.frames(10);
    r.screen->gate.Close();
    // With the 10 frames before, this is well past the arming time, so a countdown that survived
    // the closing would show.
    r.t.frames(40);
    EXPECT_FALSE(r.screen->gate.IsArmed());
    EXPECT_FALSE(r.panel->activeSelf());
}
