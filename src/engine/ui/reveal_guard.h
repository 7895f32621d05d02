#pragma once
// A tap is not repeated onto what it revealed: for a short while after the shown screen
// changed, a press on a control that was not under that point before the change is ignored
// (a quick second tap on "Odustani" must not land on the button the closed panel uncovers).
// Times come from the frame clock; a dispatcher driven without one holds nothing back.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/ui/box.h"

namespace bk {
class Element;
}

namespace bk::ui {

class CanvasLayout;

class RevealGuard {
public:
    static constexpr double kSettle = 0.3;  // seconds

    // Once per frame, and before every press: notes when the set of shown elements changed.
    // The layout is asked for only when it did.
    void observe(const Element& root, const std::function<const CanvasLayout&()>& layout, double now);
    // What the user sees right now, just before a click changes it.
    void remember(const CanvasLayout& layout);
    // Whether a press at the point on `target` comes too soon after it was revealed there.
    bool justRevealed(const Element* target, float x, float y, double now) const;

private:
    struct Spot {
        Box box, clip;
        const void* control;  // compared, never followed: it may be gone
    };
    static std::vector<Spot> spotsOf(const CanvasLayout& layout);
    static const void* controlAt(const std::vector<Spot>& spots, float x, float y);

    bool seen_ = false;
    std::uint64_t stamp_ = 0;
    std::vector<Spot> before_, shown_;
    double changedAt_ = -std::numeric_limits<double>::infinity();
};

}  // namespace bk::ui
