#pragma once
// What the primary pointer does to the controls under it: presses and clicks buttons, drags
// sliders, scrolls scroll views (drag and wheel) and focuses input fields for typing.
// Positions are layout units of the canvas. Every call takes a layout computed from the
// live tree, so a control that was hidden or destroyed in between is simply let go.

#include <functional>
#include <string_view>

namespace bk {
class Element;
}

namespace bk::ui {

class CanvasLayout;

// The topmost visible element under the point that takes the pointer (images, texts and
// controls do; bare containers and labels do not), or null.
Element* hitTest(const CanvasLayout& layout, float x, float y);

class PointerDispatcher {
public:
    // How far a press may travel before it turns into a scroll drag, in layout units.
    static constexpr float kDragThreshold = 24;
    // How far one wheel notch scrolls, in layout units.
    static constexpr float kWheelStep = 120;

    void pointerDown(const CanvasLayout& layout, float x, float y);
    void pointerMove(const CanvasLayout& layout, float x, float y);
    void pointerUp(const CanvasLayout& layout, float x, float y);
    void wheel(const CanvasLayout& layout, float x, float y, float notches);

    // Typing into the focused input field; each change fires its change actions.
    void typeText(const CanvasLayout& layout, std::string_view utf8);
    void eraseLast(const CanvasLayout& layout);
    void endTyping(const CanvasLayout& layout);
    Element* focused() const { return focused_; }

    // Told when an input field gains (true) or loses (false) the focus.
    std::function<void(bool)> onTypingChanged;

private:
    void focus(Element* field);
    void dragSlider(float x, const CanvasLayout& layout);
    void dragScroll(float y, const CanvasLayout& layout);
    void cancelPress(const CanvasLayout& layout);
    bool focusedIsLive(const CanvasLayout& layout);

    Element* pressed_ = nullptr;  // button held down
    Element* slider_ = nullptr;   // slider being dragged
    Element* scroll_ = nullptr;   // scroll view a drag would move
    Element* focused_ = nullptr;  // input field that takes typing
    bool scrolling_ = false;
    float downY_ = 0, lastY_ = 0;
};

}  // namespace bk::ui
