#pragma once
// Scrolling as on a phone: a press over a list that travels past a small slop becomes a drag
// that moves the content with the finger; a release keeps it moving and slowing (inertia)
// until it stops or reaches an end; a new press stops it. The wheel moves the innermost list
// under the pointer that can still move that way, else the ones around it.
// Times come from the frame clock.

#include <deque>
#include <utility>
#include <vector>

namespace bk {
class Element;
}

namespace bk::ui {

class CanvasLayout;

class ScrollGesture {
public:
    // How far a press may travel before it turns into a scroll drag, in layout units.
    static constexpr float kSlop = 10;
    // How far one wheel notch scrolls, in layout units.
    static constexpr float kWheelStep = 120;

    // A press at y over these scroll views (innermost first); stops a fling.
    void press(std::vector<Element*> chain, float y, double now);
    // True once the press has become a drag; the content follows the finger from then on.
    bool move(const CanvasLayout& layout, float y, double now);
    // Ends the press; a drag let go while moving flings on.
    void release(const CanvasLayout& layout, double now);
    void cancel();
    bool dragging() const { return moving_ != nullptr; }

    // Once per frame: a fling moves on by the time since the last frame and slows down.
    void advance(const CanvasLayout& layout, double now);
    bool flinging() const { return fling_ != nullptr; }
    void stopFling() { fling_ = nullptr; }

    // Moves the first of the chain that can move by `notches` (positive: down the list).
    static bool wheel(const CanvasLayout& layout, const std::vector<Element*>& chain, float notches);

private:
    // Moves the content of `scroll` by `units` (positive: the content moves down, towards its
    // top); false when it is at that end already or cannot scroll.
    static bool shift(const CanvasLayout& layout, Element* scroll, float units);
    static bool canShift(const CanvasLayout& layout, Element* scroll, float units);
    float releaseVelocity(double now) const;

    std::vector<Element*> chain_;
    Element* moving_ = nullptr;  // the scroll view being dragged
    float downY_ = 0, lastY_ = 0;
    std::deque<std::pair<double, float>> samples_;  // (time, y) of the drag's recent moves
    Element* fling_ = nullptr;
    float velocity_ = 0;  // units per second, positive: the content moves down
    float flungTo_ = 0;   // the position the fling set last, to notice others moving it
    double lastFrame_ = 0;
};

}  // namespace bk::ui
