#include <gtest/gtest.h>

#include "engine/backends/window_input.h"
#include "engine/input.h"
#include "engine/ui/canvas_layout.h"
#include "render/scene_builder.h"

namespace bk {
namespace {

// Window events fed straight in, as SDL would deliver them, on a window at 0.4 scale.
struct Desk {
    Desk() : window(input) {
        window.layoutNow = [this]() -> const ui::CanvasLayout& {
            layout.compute(root, ui::CanvasMetrics{});
            return layout;
        };
        window.setScale(2.5f, 2.5f);
        window.setCanvas(1080, 1920);
        Element* b = test::addImage(root, "Button", 0, 0, 400, 400, {});
        b->button = ButtonFacet{};
        b->button->onClick.push_back({"", {}, [this] { ++clicks; }});
    }
    void mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        window.handle(e);
    }
    void move(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        window.handle(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        window.handle(e);
    }

    Element root{"Root"};
    ui::CanvasLayout layout;
    Input input;
    WindowInput window;
    int clicks = 0;
};

TEST(WindowInputTest, LeftButtonIsThePrimaryButtonAndTouchZeroRightAddsTouchOne) {
    Desk d;
    d.mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 80);
    d.input.sample();
    ASSERT_EQ(d.input.touchCount(), 1);
    EXPECT_EQ(d.input.touch(0).id, 0);
    EXPECT_FLOAT_EQ(d.input.touch(0).x, 100);  // window points to layout units
    EXPECT_FLOAT_EQ(d.input.touch(0).y, 200);
    EXPECT_TRUE(d.input.mouseWentDown());

    d.mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 60, 60);
    d.move(50, 90);
    d.input.sample();
    ASSERT_EQ(d.input.touchCount(), 2);
    EXPECT_EQ(d.input.touch(1).id, 1);
    EXPECT_EQ(d.input.touch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(d.input.mouseHeld());

    // The README's desk gesture for the two-finger gate: the first touch ends while the
    // second is held.
    d.mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 90);
    d.input.sample();
    ASSERT_EQ(d.input.touchCount(), 2);
    EXPECT_EQ(d.input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(d.input.touch(1).phase, TouchPhase::Stationary);
    EXPECT_TRUE(d.input.mouseWentUp());
    EXPECT_EQ(d.clicks, 1);  // the left button also clicked the button under it
    d.mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 50, 90);
    d.input.sample();
    d.input.sample();
    EXPECT_EQ(d.input.touchCount(), 0);
}

TEST(WindowInputTest, FingersAreTouchesAndTheFirstIsThePrimaryPointer) {
    Desk d;
    d.finger(SDL_FINGERDOWN, 9001, 0.1f, 0.1f);
    d.finger(SDL_FINGERDOWN, 42, 0.9f, 0.5f);
    // The mouse events SDL makes up from touches are not counted twice.
    d.mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID);
    d.input.sample();
    ASSERT_EQ(d.input.touchCount(), 2);
    EXPECT_EQ(d.input.touch(0).id, 0);
    EXPECT_EQ(d.input.touch(1).id, 1);
    EXPECT_FLOAT_EQ(d.input.touch(1).x, 972);
    EXPECT_FLOAT_EQ(d.input.touch(1).y, 960);
    EXPECT_TRUE(d.input.mouseWentDown());

    d.finger(SDL_FINGERUP, 42, 0.9f, 0.5f);
    d.input.sample();
    EXPECT_TRUE(d.input.mouseHeld());  // the second finger is not the primary one
    d.finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    d.input.sample();
    EXPECT_EQ(d.input.touch(1).id, 1);  // ids are reused once free
    d.finger(SDL_FINGERUP, 9001, 0.1f, 0.1f);
    d.input.sample();
    EXPECT_TRUE(d.input.mouseWentUp());
    EXPECT_EQ(d.clicks, 1);
}

}  // namespace
}  // namespace bk
