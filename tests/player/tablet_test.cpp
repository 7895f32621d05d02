// The player on tablets, where the cover is drawn 1.3 times larger: laid out by the driver
// at the screen's size, the cover leaves the top bar free and a touch on the back button
// goes back. A phone keeps the cover as the layout draws it.

#include "player_rig.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {

struct Rect {
    double x, y, w, h;
    bool overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

Rect rectOf(PlayerRig& rig, const std::string& element) {
    Json j = rig.query("element " + element);
    const Json& r = j.at("rect");
    return {r.at(0).get<double>(), r.at(1).get<double>(), r.at(2).get<double>(), r.at(3).get<double>()};
}

}  // namespace

TEST(PlayerTablet, CoverLeavesTheTopBarFreeAndTheBackButtonTakesATouch) {
    struct Case {
        Screen screen;
        double coverSide;
    } cases[] = {{{1280, 800, 160}, 1040}, {{800, 1280, 213}, 1040}, {{2048, 1536, 264}, 1040}, {{720, 1280, 320}, 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        PlayerRig rig({}, true, BAJKOLIN_TEST_PACK, c.screen);
        rig.open(StoryTypesEnum::ClassicStories, 0);  // has a book: both top-bar buttons show
        rig.frames(10);  // a control shown a moment ago ignores a press

        Rect cover = rectOf(rig, "StoryPanel.storyPicture");
        Rect back = rectOf(rig, "StoryPanel.backButton");
        Rect book = rectOf(rig, "StoryPanel.bookStoreButton");
        EXPECT_DOUBLE_EQ(cover.w, c.coverSide);
        EXPECT_DOUBLE_EQ(cover.h, c.coverSide);
        EXPECT_FALSE(cover.overlaps(back));
        EXPECT_FALSE(cover.overlaps(book));
        Rect screen = rectOf(rig, "StoryPanel");
        // In landscape the cover takes the left pane of two, and is centred in it.
        bool twoPanes = screen.w >= 1.125 * screen.h;
        double middle = twoPanes ? screen.x + screen.w / 4 : screen.x + screen.w / 2;
        EXPECT_NEAR(cover.x + cover.w / 2, middle, 0.01) << "the cover stays centred";

        std::ostringstream down;
        down << "touch down 0 " << back.x + back.w / 2 << " " << back.y + back.h / 2;
        ASSERT_EQ(rig.cmd(down.str()), "");
        rig.frames(1);
        ASSERT_EQ(rig.cmd("touch up 0"), "");
        rig.frames(1);
        EXPECT_FALSE(PlayerRig::visible(&rig.panelElement())) << "back went back";
        EXPECT_TRUE(PlayerRig::visible(rig.scene().findObject("MainPanel")));
    }
}

// Only the first finger presses controls, and a press that slides off before lifting is let
// go, as on the window: a second finger on the back button, or a slip, does not go back.
TEST(PlayerTablet, OnlyTheFirstFingerLiftedOnTheControlClicksIt) {
    PlayerRig rig({}, true, BAJKOLIN_TEST_PACK, Screen{1280, 800, 160});
    rig.open(StoryTypesEnum::ClassicStories, 0);
    rig.frames(1);
    Rect back = rectOf(rig, "StoryPanel.backButton");
    Rect cover = rectOf(rig, "StoryPanel.storyPicture");
    std::ostringstream onBack, onCover;
    onBack << back.x + back.w / 2 << " " << back.y + back.h / 2;
    onCover << cover.x + cover.w / 2 << " " << cover.y + cover.h / 2;
    for (const char* script : {"touch down 0 COVER|touch down 1 BACK|touch up 1|touch up 0",
                               "touch down 0 BACK|touch move 0 COVER|touch up 0"}) {
        SCOPED_TRACE(script);
        std::istringstream steps(script);
        for (std::string step; std::getline(steps, step, '|');) {
            for (auto [mark, at] : {std::pair{"COVER", onCover.str()}, std::pair{"BACK", onBack.str()}}) {
                if (auto p = step.find(mark); p != std::string::npos) step.replace(p, std::string(mark).size(), at);
            }
            ASSERT_EQ(rig.cmd(step), "");
            rig.frames(1);
        }
        EXPECT_TRUE(PlayerRig::visible(&rig.panelElement()));
    }
}
