// The real screens of the app, counted the way the window paints them: the main screen at
// rest paints nothing, playback paints, and the power saver's overlay hides the playing
// player so well that nothing is painted under it.
#include <gtest/gtest.h>

#include "main/main_fixture.h"
#include "player/player_rig.h"
#include "render/paint_counter.h"

namespace bk {
namespace {

TEST(RepaintScreens, TheMainScreenAtRestPaintsNothing) {
    test::MainScreen m;
    ASSERT_TRUE(m.ready());
    test::PaintCounter counter(m.app.app->engine());
    m.app.run("frames 3");
    std::uint64_t painted = counter.painted();
    EXPECT_GE(painted, 1u);
    m.app.run("wait 2");
    EXPECT_EQ(counter.painted(), painted);
    // A tab changes what shows.
    EXPECT_EQ(m.tap("MainPanel/TabBar/Tab1"), "");
    m.app.run("frames 1");
    EXPECT_GT(counter.painted(), painted);
}

TEST(RepaintScreens, PlaybackPaintsAndThePowerSaverOverlayStopsIt) {
    test::PlayerRig rig;
    test::PaintCounter counter(rig.engine());
    rig.openAndPlay(StoryTypesEnum::ClassicStories, 0);
    rig.frames(2);
    ASSERT_TRUE(rig.playing());
    std::uint64_t before = counter.painted();
    rig.wait(1);
    EXPECT_GT(counter.painted(), before) << "the time and the slider move";

    rig.overlay().setActive(true);
    rig.frames(1);
    before = counter.painted();
    rig.wait(2);
    ASSERT_TRUE(rig.playing());
    EXPECT_EQ(counter.painted(), before);
    EXPECT_EQ(rig.engine().targetFrameRate(), 5);
}

}  // namespace
}  // namespace bk
