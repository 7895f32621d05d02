// Drags, flings and the wheel on a small screen: a panel with a list (rows with a gap between
// them) inside an outer list, driven by a frame clock of 30 frames a second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/element.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/pointer_dispatcher.h"
#include "render/scene_builder.h"

namespace bk {
namespace {

using test::addBox;
using test::addImage;

Element* addScroll(Element& parent, const std::string& name, float x, float y, float w, float h, float contentH) {
    Element* scroll = addBox(parent, name, x, y, w, h);
    Element* viewport = test::addStretched(*scroll, "Viewport");
    Element* content = addBox(*viewport, "Content", 0, 0, w, contentH);
    scroll->scroll = ScrollViewFacet{};
    scroll->scroll->content = content;
    return scroll;
}

struct Screen {
    Screen() {
        addImage(root, "Background", 0, 0, 1080, 1920, {255, 244, 224, 255});
        outer = addScroll(root, "Outer", 0, 0, 1080, 1920, 3000);
        inner = addScroll(*outer->scroll->content, "Inner", 40, 100, 1000, 1000, 3000);
        for (int i = 0; i < 10; ++i) {
            Element* row = addImage(*inner->scroll->content, "Row" + std::to_string(i), 0, float(i) * 300, 1000, 280, {});
            row->button = ButtonFacet{};
            row->button->onClick.push_back({"", {}, [this, i] { clicks.push_back(i); }});
        }
        relayout();
    }
    void relayout() { layout.compute(root, ui::CanvasMetrics{}); }
    void frame() {
        now += 1.0 / 30;
        pointer.frame(&root, [this]() -> const ui::CanvasLayout& {
            relayout();
            return layout;
        }, now);
    }
    void down(float x, float y) { relayout(), pointer.pointerDown(layout, x, y); }
    void move(float x, float y) { relayout(), pointer.pointerMove(layout, x, y); }
    void up(float x, float y) { relayout(), pointer.pointerUp(layout, x, y); }
    float innerTop() {
        relayout();
        return layout.nodeOf(inner->scroll->content)->box.y;
    }

    Element root{"Root"};
    Element *outer, *inner;
    ui::CanvasLayout layout;
    ui::PointerDispatcher pointer;
    std::vector<int> clicks;
    double now = 0;
};

TEST(Gestures, ASmallMoveStillClicksALargeOneScrollsAndDoesNot) {
    Screen s;
    s.frame();
    struct Case {
        float dy;
        bool clicks;
    } cases[] = {{0, true}, {6, true}, {-9.5f, true}, {11, false}, {-40, false}, {300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        s.clicks.clear();
        s.inner->scroll->verticalPosition = 0.5f;
        float before = s.innerTop();
        s.down(500, 500);
        s.frame();
        s.move(500, 500 + c.dy);
        s.frame(), s.frame(), s.frame(), s.frame();  // resting before it lifts
        s.up(500, 500 + c.dy);
        EXPECT_EQ(s.clicks.empty(), !c.clicks);
        EXPECT_NEAR(s.innerTop() - before, c.clicks ? 0 : c.dy, 0.01) << "a scroll moves by all of the drag";
    }
}

TEST(Gestures, AFlingMovesOnSlowsAndStopsAtTheEndOrAtATouch) {
    Screen s;
    s.frame();
    auto fling = [&](float from, float dy) {
        s.down(500, from);
        s.frame();
        for (int i = 1; i <= 3; ++i) {
            s.move(500, from + dy * float(i) / 3);
            s.frame();
        }
        s.up(500, from + dy);
    };
    s.inner->scroll->verticalPosition = 0.5f;
    fling(900, -300);
    ASSERT_TRUE(s.pointer.flinging());
    float lifted = s.innerTop();
    std::vector<float> steps;
    for (int i = 0; i < 5; ++i) {
        float before = s.innerTop();
        s.frame();
        steps.push_back(before - s.innerTop());
    }
    EXPECT_LT(s.innerTop(), lifted) << "it keeps moving the way it was thrown";
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1]) << "and slows down";
    s.down(500, 500);  // a touch stops it
    EXPECT_FALSE(s.pointer.flinging());
    s.up(500, 500);
    s.clicks.clear();

    // Thrown hard towards the end: it stops there and stays.
    s.inner->scroll->verticalPosition = 0.1f;
    fling(900, -600);
    for (int i = 0; i < 60 && s.pointer.flinging(); ++i) s.frame();
    EXPECT_FALSE(s.pointer.flinging());
    EXPECT_FLOAT_EQ(s.inner->scroll->verticalPosition, 0);
    EXPECT_FLOAT_EQ(s.outer->scroll->verticalPosition, 1) << "the fling does not spill into the outer list";
    EXPECT_TRUE(s.clicks.empty());

    // Hidden while it flies: it ends without touching the list again.
    s.inner->scroll->verticalPosition = 0.5f;
    fling(900, -300);
    s.inner->setActive(false);
    s.frame();
    EXPECT_FALSE(s.pointer.flinging());
}

TEST(Gestures, TheWheelMovesTheInnermostListThatCanStillMoveThenTheOuterOne) {
    Screen s;
    s.relayout();
    s.inner->scroll->verticalPosition = 1;
    s.pointer.wheel(s.layout, 500, 500, 1);  // down the inner list
    EXPECT_LT(s.inner->scroll->verticalPosition, 1);
    EXPECT_FLOAT_EQ(s.outer->scroll->verticalPosition, 1);
    s.pointer.wheel(s.layout, 500, 500, -5);  // back up past its top: the outer list is at its top too
    EXPECT_FLOAT_EQ(s.inner->scroll->verticalPosition, 1);
    s.inner->scroll->verticalPosition = 0;
    s.relayout();
    s.pointer.wheel(s.layout, 500, 500, 1);  // the inner list is at its end: the outer one moves
    EXPECT_FLOAT_EQ(s.inner->scroll->verticalPosition, 0);
    EXPECT_LT(s.outer->scroll->verticalPosition, 1);
    s.relayout();
    // Over the gap beside the inner list, over the background picture: the outer list.
    float outer = s.outer->scroll->verticalPosition;
    s.pointer.wheel(s.layout, 1060, 500, 1);
    EXPECT_LT(s.outer->scroll->verticalPosition, outer);
    // A panel on top of both takes the wheel from them.
    addImage(s.root, "Panel", 0, 0, 1080, 1920, {0, 0, 0, 200});
    s.relayout();
    s.inner->scroll->verticalPosition = 0.5f;
    s.pointer.wheel(s.layout, 500, 500, 1);
    EXPECT_FLOAT_EQ(s.inner->scroll->verticalPosition, 0.5f);
}

}  // namespace
}  // namespace bk
