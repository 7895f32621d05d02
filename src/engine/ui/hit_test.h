#pragma once
// What lies under a point of the canvas, as the pointer sees it: the topmost element that
// takes the pointer, the control that a press there works, and the scroll views that a drag
// or the wheel there moves.

#include <vector>

namespace bk {
class Element;
}

namespace bk::ui {

class CanvasLayout;

// Pictures, panels and controls stop the pointer; a bare label or container lets it through
// to what lies below, so a caption laid over a button never swallows the tap.
bool takesPointer(const Element& e);

// The node index of the topmost visible element under the point that takes the pointer, or -1.
int hitIndex(const CanvasLayout& layout, float x, float y);
// That element, or null.
Element* hitTest(const CanvasLayout& layout, float x, float y);

// The nearest element, from `e` upwards, that handles clicks (buttons, input fields).
Element* clickTarget(Element* e);

// The vertical scroll views that take a drag or the wheel at the point, innermost first: every
// one whose viewport holds the point and that nothing outside it covers there. Gaps, labels,
// pictures and disabled controls inside a list all belong to the list.
std::vector<Element*> scrollChainAt(const CanvasLayout& layout, float x, float y);

// Whether a tap at the middle of the control presses it: nothing drawn over it there takes
// the tap (a cover, a panel's backdrop) and no smaller control inside it does. A control
// inside a scroll view counts wherever the list is scrolled, since scrolling brings it into
// view, as long as the list itself takes taps.
bool reachable(const CanvasLayout& layout, int node);
// Whether a tap anywhere on it presses it (a backdrop around a panel's card).
bool reachableSomewhere(const CanvasLayout& layout, int node);

}  // namespace bk::ui
