/*
 * Drives the pointer dispatcher with presses, moves, wheel turns and typed text against one fixed
 * screen, and reads the outcome from a list of event names that the facets' callbacks append to.
 * The dispatcher finds its target in the layout it is handed, so the layout has to be recomputed
 * after an element changes and before the next pointer call. The event list keeps growing during a
 * test unless it is cleared, so an unchanged list is the proof that a click did nothing.
 */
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

// A screen with two buttons, a slider, an input field and a scroll view with a button row.
struct Screen {
    // The callbacks capture this, so a Screen has to stay where it was built; copying or moving
    // one would leave them writing to the old object. The boxes are placed so that Ok, Other, the
    // slider, the field and the scroll view do not overlap, and each test can pick its target by
    // coordinates alone.
    Screen() {
        ok = button("Ok", 100, 100);
        other = button("Other", 100, 400);
        slider = addBox(root, "Slider", 100, 700, 800, 60);
        slider->slider = SliderFacet{};
        slider->slider->min = 10;
        slider->slider->max = 20;
        slider->slider->onBeginDrag.push_back({"", {}, [this] { events.push_back("begin"); }});
        slider->slider->onValueChanged.push_back({"", {}, [this] { events.push_back("value"); }});
        slider->slider->onEndDrag.push_back({"", {}, [this] { events.push_back("end"); }});
        field = addBox(root, "Field", 100, 850, 800, 100);
        field->input = InputFieldFacet{};
        field->input->onChange.push_back({"", {}, [this] { events.push_back("change:" + field->input->text); }});
        scroll = addBox(root, "Scroll", 0, 1000, 1080, 500);
        Element* viewport = test::addStretched(*scroll, "Viewport");
        content = addBox(*viewport, "Content", 0, 0, 1080, 1500);
        row = addImage(*content, "Row", 0, 0, 1080, 200, {});
        row->button = ButtonFacet{};
        row->button->onClick.push_back({"", {}, [this] { events.push_back("row"); }});
        scroll->scroll = ScrollViewFacet{};
        scroll->scroll->content = content;
        relayout();
    }
    Element* button(const std::string& name, float x, float y) {
        Element* b = addImage(root, name, x, y, 300, 200, {});
        b->button = ButtonFacet{};
        b->button->onClick.push_back({"", {}, [this, name] { events.push_back(name); }});
        // A label on top: a click on it belongs to the button.
        Element* label = addBox(*b, "Label", 0, 0, 300, 200);
        label->text = TextFacet{};
        return b;
    }
    void relayout() {
        ui::CanvasMetrics m;
        layout.compute(root, m);
    }
    // The layout is computed again between press and release, as when a frame passes in between,
    // so the dispatcher has to carry the pressed element over from one layout to the next.
    void click(float x, float y) {
        relayout();
        pointer.pointerDown(layout, x, y);
        relayout();
        pointer.pointerUp(layout, x, y);
    }

    Element root{"Root"};
    // Plain pointers into the tree that root owns; they hold as long as the Screen does.
    Element *ok, *other, *slider, *field, *scroll, *content, *row;
    ui::CanvasLayout layout;
    ui::PointerDispatcher pointer;
    std::vector<std::string> events;
};

TEST(PointerDispatchTest, PressAndReleaseOnAVisibleInteractableButtonFires) {
    Screen s;
    s.click(150, 150);
    EXPECT_EQ(s.events, std::vector<std::string>{"Ok"});
    EXPECT_FALSE(s.ok->button->pressed);
}

TEST(PointerDispatchTest, InactiveOrNonInteractableButtonsDoNotFire) {
    Screen s;
    s.ok->button->interactable = false;
    s.click(150, 150);
    // Each click aims at where the element would be: Other covers y 400 to 600, and the scroll
    // view's row starts at y 1000.
    s.other->setActive(false);
    s.click(150, 450);
    // Hidden through its parent.
    s.scroll->setActive(false);
    s.click(150, 1050);
    EXPECT_TRUE(s.events.empty());
}

TEST(PointerDispatchTest, ReleaseElsewhereOrAfterTheButtonWasHiddenDoesNotFire) {
    Screen s;
    s.relayout();
    s.pointer.pointerDown(s.layout, 150, 150);
    EXPECT_TRUE(s.ok->button->pressed);
    s.relayout();
    // Leaving the button drops its pressed look before the release, and Other, now under the
    // pointer, must not take a release whose press began on Ok.
    s.pointer.pointerMove(s.layout, 150, 450);
    EXPECT_FALSE(s.ok->button->pressed);
    s.pointer.pointerUp(s.layout, 150, 450);

    s.relayout();
    s.pointer.pointerDown(s.layout, 150, 150);
    // Here the pointer stays put and the button goes away: the layout given to pointerUp no longer
    // holds the element that was pressed.
    s.ok->setActive(false);
    s.relayout();
    s.pointer.pointerUp(s.layout, 150, 150);
    EXPECT_TRUE(s.events.empty());
}

TEST(PointerDispatchTest, APanelOnTopTakesThePressALabelDoesNot) {
    Screen s;
    // The caption covers Ok and comes later in the tree, yet as plain text it lets the press
    // through. The half transparent image added next stops it, though it has no button of its own,
    // so the list still holds a single Ok.
    Element* caption = addBox(s.root, "Caption", 0, 0, 1080, 400);
    caption->text = TextFacet{};
    s.click(150, 150);
    EXPECT_EQ(s.events, std::vector<std::string>{"Ok"});
    addImage(s.root, "Overlay", 0, 0, 1080, 1920, {0, 0, 0, 128});
    s.click(150, 150);
    EXPECT_EQ(s.events, std::vector<std::string>{"Ok"});
}

TEST(PointerDispatchTest, RowsScrolledOutOfTheViewportCannotBeHit) {
    Screen s;
    // The range is 1500 - 500 = 1000, so the content moves up to y 0 and the row lies at 0 to 200,
    // across the point clicked. Its box alone would match; the viewport's clip is what rules it
    // out.
    s.scroll->scroll->verticalPosition = 0;  // the row now lies above the viewport, over Ok
    s.click(150, 150);
    EXPECT_EQ(s.events, std::vector<std::string>{"Ok"});
}

TEST(PointerDispatchTest, SliderDragFollowsThePointer) {
    Screen s;
    s.relayout();
    s.pointer.pointerDown(s.layout, 300, 730);  // a quarter along
    EXPECT_TRUE(s.slider->slider->dragging);
    // The slider runs from x 100 to 900, so 300 is 200 / 800 = 0.25 along, and 10 + 0.25 * (20 -
    // 10) = 12.5. A press sets the value at once, without waiting for a move.
    EXPECT_FLOAT_EQ(s.slider->slider->value, 12.5f);
    s.pointer.pointerMove(s.layout, 2000, 730);  // past the end
    EXPECT_FLOAT_EQ(s.slider->slider->value, 20);
    s.pointer.pointerUp(s.layout, 2000, 730);
    EXPECT_FALSE(s.slider->slider->dragging);
    // The release at the same point adds no further value event, only the end of the drag.
    EXPECT_EQ(s.events, (std::vector<std::string>{"begin", "value", "value", "end"}));

    s.events.clear();
    s.slider->slider->interactable = false;
    s.click(500, 730);
    EXPECT_TRUE(s.events.empty());
    EXPECT_FLOAT_EQ(s.slider->slider->value, 20);
}

TEST(PointerDispatchTest, DragScrollsInsteadOfClickingAndTheWheelScrolls) {
    Screen s;
    s.scroll->scroll->verticalPosition = 1;
    s.relayout();
    s.pointer.pointerDown(s.layout, 500, 1100);
    s.pointer.pointerMove(s.layout, 500, 1095);  // within the slop: still a press
    EXPECT_TRUE(s.row->button->pressed);
    s.pointer.pointerMove(s.layout, 500, 890);   // up by 210 of a range of 1000, all of it
    EXPECT_FALSE(s.row->button->pressed);
    // The distance counts from the press at 1100, including the part within the slop: 1 - 210 /
    // 1000 = 0.79.
    EXPECT_NEAR(s.scroll->scroll->verticalPosition, 0.79f, 1e-5);
    s.pointer.pointerUp(s.layout, 500, 890);
    EXPECT_TRUE(s.events.empty());

    s.relayout();
    s.pointer.wheel(s.layout, 500, 1100, -1);  // a notch up, towards the top
    EXPECT_NEAR(s.scroll->scroll->verticalPosition, 0.79f + ui::PointerDispatcher::kWheelStep / 1000, 1e-5);
    // Far more notches than there is room for; the position stops at 1.
    s.pointer.wheel(s.layout, 500, 1100, -50);
    EXPECT_FLOAT_EQ(s.scroll->scroll->verticalPosition, 1);

    s.scroll->scroll->scrolling = false;
    // A positive notch would move away from the top, so staying at 1 shows that the switched off
    // view ignores the wheel.
    s.pointer.wheel(s.layout, 500, 1100, 1);
    EXPECT_FLOAT_EQ(s.scroll->scroll->verticalPosition, 1);
}

TEST(PointerDispatchTest, TypingGoesToTheFocusedField) {
    Screen s;
    std::vector<bool> typing;
    s.pointer.onTypingChanged = [&](bool on) { typing.push_back(on); };
    s.pointer.typeText(s.layout, "x");  // nothing focused yet
    s.click(500, 900);
    EXPECT_TRUE(s.field->input->focused);
    // This letter takes two bytes in UTF-8. One erase has to remove both, which the expected list
    // shows as an empty text straight after it.
    s.pointer.typeText(s.layout, "Đ");
    s.pointer.typeText(s.layout, "o");
    s.pointer.eraseLast(s.layout);
    s.pointer.eraseLast(s.layout);
    s.pointer.typeText(s.layout, "Ana");
    s.click(150, 150);  // elsewhere: the field lets go
    EXPECT_FALSE(s.field->input->focused);
    s.pointer.typeText(s.layout, "!");
    // The x and the exclamation mark leave no trace because no field had the focus. The click that
    // takes the focus away still fires Ok.
    EXPECT_EQ(s.events, (std::vector<std::string>{"change:Đ", "change:Đo", "change:Đ", "change:", "change:Ana", "Ok"}));
    EXPECT_EQ(typing, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace bk
