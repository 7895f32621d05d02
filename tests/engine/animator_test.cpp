// Animators move their element each frame while it is shown, and wait while it is hidden.
#include <gtest/gtest.h>

#include "engine/scene/element.h"
#include "support/test_engine.h"

using namespace bk;
using namespace bk::test;

TEST(Animator, AdvancesWithTheFrameClockOnlyWhileItsElementIsShown) {
    TestEngine t;
    auto scene = t.makeScene();
    Element* parent = scene->root().addChild(std::make_unique<Element>("Parent"));
    Element* sheet = parent->addChild(std::make_unique<Element>("Sheet"));
    sheet->animator.emplace();
    sheet->animator->params = {{"isSlideDown", false}};
    sheet->animator->motions.push_back({"isSlideDown", 0, 300, 0.5f, 0});
    t.start(std::move(scene));

    t.frames(3);
    EXPECT_EQ(sheet->animator->offset().second, 0.0f);
    sheet->animator->set("isSlideDown", true);
    // Adding 0.5 rounds to the nearest whole frame. With a step of 1/50 s, 12.5 becomes 13 frames,
    // and the progress expected is 13 / 50 / 0.5 = 0.52, not exactly a half.
    const int quarterSecond = int(0.25 / t.engine.fixedDt() + 0.5);
    const float part = float(quarterSecond * t.engine.fixedDt() / 0.5);
    t.frames(quarterSecond);
    EXPECT_NEAR(sheet->animator->motions[0].progress, part, 1e-4);
    parent->setActive(false);
    // Long enough to finish the motion if it went on while hidden.
    t.frames(3 * quarterSecond);
    EXPECT_NEAR(sheet->animator->motions[0].progress, part, 1e-4) << "hidden: no motion";
    parent->setActive(true);
    // About half the motion is left and this covers about all of it, so the offset must also stop
    // at 300.
    t.frames(2 * quarterSecond);
    EXPECT_FLOAT_EQ(sheet->animator->offset().second, 300.0f);
}
