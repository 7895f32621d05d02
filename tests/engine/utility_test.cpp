/*
 * Checks time formatting, the choice of canvas scaling for tablets, and a button that hides its
 * panel. The scaling is tested in three steps: the decision from given numbers, the diagonal
 * computed from the platform's screen, and a loaded canvas where CanvasManager applies the
 * decision to the CanvasScaler beside it. The last test fires a button's actions directly, without
 * any pointer input.
 */
#include <gtest/gtest.h>

#include "common/CanvasManager.h"
#include "app/HideObjectHelper.h"
#include "common/Utility.h"
#include "engine/scene/actions.h"
#include "engine/scene/canvas_scaler.h"
#include "engine/scene/element.h"
#include "support/test_engine.h"

using namespace bk;

// Seconds are cut, not rounded: 125.7 gives 02:05 and 59.99 stays 00:59. Minutes do not roll over
// into hours, so 6000 gives 100:00.
TEST(Utility, FormatTime) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{125.7f, "02:05"}, {59.99f, "00:59"}, {3600, "60:00"}, {0, "00:00"}, {61, "01:01"}, {6000, "100:00"}};
    for (const auto& c : cases) EXPECT_EQ(Utility::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(CanvasLayout, TabletsMatchHeightPhonesKeepTheConfiguredFactor) {
    struct Case {
        int w, h;
        float inches;
        bool matchHeight;
    } cases[] = {
        {1280, 800, 10.1f, true},   // tablet: quotient 1
        {800, 1280, 10.1f, true},   // the same in portrait
        {2400, 1080, 6.9f, false},  // elongated phone: quotient 2
        {1080, 1920, 6.5f, false},  // not above 6.7 inches
        {1500, 1500, 6.7f, false},  // exactly 6.7 is not above
    };
    for (const auto& c : cases) EXPECT_EQ(CanvasManager::ShouldMatchHeight(c.w, c.h, c.inches), c.matchHeight) << c.w << "x" << c.h;
}

TEST(CanvasLayout, DiagonalComesFromPixelsAndDpi) {
    test::TestEngine t;
    t.platform.screen = {1280, 800, 149.4f};
    // The diagonal is sqrt(1280² + 800²), about 1509.4 pixels, and divided by 149.4 dpi it gives
    // 10.10 inches. The two classes each have such a function, and they must agree.
    EXPECT_NEAR(CanvasManager::DeviceDiagonalSizeInInches(), 10.1, 0.01);
    EXPECT_NEAR(Utility::DeviceDiagonalSizeInInches(), 10.1, 0.01);
}

namespace {
// The canvas as the layout gives it: a scaler with a configured factor, then the manager.
float matchFactorAfterLoad(int w, int h, float dpi) {
    test::TestEngine t;
    // Set before the scene starts, because the manager reads the screen while the canvas loads.
    t.platform.screen = {w, h, dpi};
    auto scene = t.makeScene();
    Element* canvas = scene->root().addChild(std::make_unique<Element>("Canvas"));
    auto* scaler = static_cast<CanvasScaler*>(canvas->addComponent(std::make_unique<CanvasScaler>()));
    // The configured factor differs from the tablet value of 1, so a result of 0.5 shows that the
    // manager left the scaler alone.
    scaler->matchWidthOrHeight = 0.5f;
    canvas->addComponent(std::make_unique<CanvasManager>());
    t.start(std::move(scene));
    return scaler->matchWidthOrHeight;
}
}  // namespace

TEST(CanvasLayout, LoadingTheCanvasAdjustsTheScalerOnlyOnTablets) {
    struct Case {
        int w, h;
        float dpi;
        float factor;
    } cases[] = {
        {1280, 800, 149.4f, 1},     // 10.1 inches, quotient 1
        {2400, 1080, 381.4f, 0.5f}, // 6.9 inches, quotient 2
        {1280, 800, 232.2f, 0.5f},  // 6.5 inches, tablet-shaped
        {1080, 2340, 396.5f, 0.5f}, // 6.5 inches, phone-shaped
    };
    // The third case has the pixels of the first but a higher dpi: 1509.4 / 232.2 is 6.5 inches,
    // so the shape alone does not make a tablet.
    for (const auto& c : cases) EXPECT_EQ(matchFactorAfterLoad(c.w, c.h, c.dpi), c.factor) << c.w << "x" << c.h << "@" << c.dpi;
}

TEST(HideObject, TheBoundOperationHidesItsOwnObject) {
    test::TestEngine t;
    auto scene = t.makeScene();
    Element* panel = scene->root().addChild(std::make_unique<Element>("Panel"));
    Element* close = panel->addChild(std::make_unique<Element>("Close"));
    // The helper sits on the panel while the button is on its child, so the call has to find the
    // component on an ancestor.
    panel->addComponent(std::make_unique<HideObjectHelper>());
    // The button facet is optional and must be created before onClick can be reached.
    close->button.emplace();
    close->button->onClick.push_back({"HideObjectHelper.HideObject", {}, nullptr});
    t.start(std::move(scene));
    fireActions(close->button->onClick);
    EXPECT_FALSE(panel->activeSelf());
    // Only the element holding the helper goes off; the root above it stays active.
    EXPECT_TRUE(t.engine.scene()->root().activeSelf());
}
