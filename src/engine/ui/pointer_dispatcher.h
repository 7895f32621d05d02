#pragma once
// What the primary pointer does to the controls under it: presses and clicks buttons, drags
// sliders, scrolls scroll views (drag, fling and wheel) and focuses input fields for typing.
// Positions are layout units of the canvas. Every call takes a layout computed from the
// live tree, so a control that was hidden or destroyed in between is simply let go.

#include <functional>
#include <string_view>

#include "engine/ui/hit_test.h"
#include "engine/ui/reveal_guard.h"
#include "engine/ui/scroll_gesture.h"

namespace bk {
class Element;
}

namespace bk::ui {

class CanvasLayout;

class PointerDispatcher {
public:
    static constexpr float kDragThreshold = ScrollGesture::kSlop;
    static constexpr float kWheelStep = ScrollGesture::kWheelStep;

    // Once per frame, before the frame's events, with the frame clock: a fling moves on and
    // the reveal guard notes what changed on the screen. Without these calls nothing flings
    // and no press is held back.
    void frame(const Element* root, const std::function<const CanvasLayout&()>& layout, double now);

    void pointerDown(const CanvasLayout& layout, float x, float y);
    void pointerMove(const CanvasLayout& layout, float x, float y);
    void pointerUp(const CanvasLayout& layout, float x, float y);
    // `notches` positive scrolls down the list (the content moves up).
    void wheel(const CanvasLayout& layout, float x, float y, float notches);
    bool flinging() const { return scroll_.flinging(); }

    // Typing into the focused input field at its caret (a paste too); each change fires its
    // change actions.
    void typeText(const CanvasLayout& layout, std::string_view utf8);
    void eraseLast(const CanvasLayout& layout);
    enum class EditKey { Left, Right, Home, End, Backspace, Delete, SelectAll };
    // An editing key for the focused field (shift extends the selection); false without one.
    bool editKey(const CanvasLayout& layout, EditKey key, bool shift);
    // The focused field's selected text; with `cut` it is taken out.
    std::string takeSelection(const CanvasLayout& layout, bool cut);
    void endTyping(const CanvasLayout& layout);
    // Gives the field the focus for typing, as a tap on it does (the keyboard's way there).
    void focusField(const CanvasLayout& layout, Element* field);
    Element* focused() const { return focused_; }

    // Told when an input field gains (true) or loses (false) the focus.
    std::function<void(bool)> onTypingChanged;
    // Told of every press, before it works anything.
    std::function<void()> onPress;

private:
    void focus(Element* field);
    void dragSlider(float x, const CanvasLayout& layout);
    void cancelPress(const CanvasLayout& layout);
    bool focusedIsLive(const CanvasLayout& layout);
    bool heldBack(const CanvasLayout& layout, Element* target, float x, float y);

    Element* pressed_ = nullptr;  // button held down
    Element* slider_ = nullptr;   // slider being dragged
    Element* focused_ = nullptr;  // input field that takes typing
    Element* fieldPressed_ = nullptr;  // input field under a press that may yet be a tap
    ScrollGesture scroll_;
    RevealGuard guard_;
    bool clocked_ = false;
    double now_ = 0;
};

}  // namespace bk::ui
