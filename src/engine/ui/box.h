/*
 * Rectangle arithmetic and tests that layout, clipping and hit testing share.
 */
#pragma once
// An axis-aligned rectangle in layout units, y growing downwards.

#include <algorithm>

namespace bk::ui {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    // Half-open: with x 0 and w 10, 0 is inside and 10 is not, so boxes sharing an edge do not
    // both claim it.
    bool contains(float px, float py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    // Boxes apart give zero size, not a negative one: spans 0 to 10 and 20 to 30 yield width 0.
    Box intersect(const Box& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }
    Box translated(float dx, float dy) const { return {x + dx, y + dy, w, h}; }
    bool operator==(const Box&) const = default;
};

}  // namespace bk::ui
