#pragma once
// Keyboard navigation: a visible ring on one control of the topmost screen or panel. Tab and
// Shift+Tab go through the controls a tap could reach in reading order (lines top to bottom,
// left to right; a list's controls together, where the list stands); the arrows go to the
// nearest control that way, within a list first; a control moved to in a list is scrolled
// into view. The ring is a flag on the element, so a still ring costs the frame nothing.

#include <string>
#include <vector>

#include "engine/ui/box.h"

namespace bk {
class Element;
}

namespace bk::ui {

class CanvasLayout;

enum class Arrow { Up, Down, Left, Right };

class FocusRing {
public:
    // Next (+1) or previous (-1) control; shows the ring.
    void step(const CanvasLayout& layout, int direction);
    void arrow(const CanvasLayout& layout, Arrow arrow);
    // The control with the ring, if it is still there and reachable; else the control that took
    // its place on the same screen (the next page's "next" button); else the ring is let go.
    Element* current(const CanvasLayout& layout);
    // Puts the ring on that control (a field typed in, when the arrows leave it).
    void place(const CanvasLayout& layout, Element* control);
    // A pointer press or a hidden control takes the ring away.
    void hide(const CanvasLayout& layout);
    bool shown() const { return focused_ != nullptr; }

    // The controls Tab goes through, in that order (node indices).
    static std::vector<int> focusOrder(const CanvasLayout& layout);

private:
    void moveTo(const CanvasLayout& layout, int node);
    bool screenStaysIn(const CanvasLayout& layout, const std::vector<int>& order) const;

    Element* focused_ = nullptr;  // compared with the layout before it is followed
    // Where the ring was last: when its control goes (a panel closed), Tab goes on from there;
    // after a change of screen it starts again at the first control.
    Box last_;
    bool hasLast_ = false;
    const Element* lastScreen_ = nullptr;  // compared with the layout, never followed
    std::string lastName_;
};

}  // namespace bk::ui
