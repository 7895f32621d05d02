/*
 * Moves a focus ring among the controls of a computed CanvasLayout and remembers where it last
 * was. focusOrder gathers the focusable controls and sorts them into reading order; step walks
 * that order, arrow picks the nearest by distance, and both hand their choice to moveTo, which
 * sets the flag and scrolls the control's list. The layout is only read, so a changed scroll
 * position shows once it is computed again. The focused pointer is matched against the layout or
 * the tree before it is followed.
 */
#include "engine/ui/focus_ring.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/element.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/hit_test.h"

namespace bk::ui {

namespace {

constexpr float kViewMargin = 24;  // a control scrolled into view keeps this much room

bool takesFocus(const Element& e) {
    return (e.button && e.button->interactable) || (e.slider && e.slider->interactable) || e.input;
}

int enclosingScroll(const CanvasLayout& layout, int i) {
    const auto& nodes = layout.nodes();
    for (int p = nodes[std::size_t(i)].parent; p >= 0; p = nodes[std::size_t(p)].parent) {
        if (nodes[std::size_t(p)].element->scroll) return p;
    }
    return -1;
}

// A control in a list counts even when scrolled out of view, since moveTo can bring it back; for
// it, reachable probes the middle of the scroll view instead of the control. Outside a list some
// of it must show.
bool focusable(const CanvasLayout& layout, int i) {
    const LayoutNode& n = layout.nodes()[std::size_t(i)];
    if (!takesFocus(*n.element) || n.box.empty()) return false;
    if (enclosingScroll(layout, i) < 0 && n.box.intersect(n.clip).empty()) return false;
    return reachable(layout, i);
}

// Where a control stands in its list as if the list were not scrolled: the order of a list's
// controls does not change as it scrolls.
Box standing(const CanvasLayout& layout, int i) {
    const LayoutNode& n = layout.nodes()[std::size_t(i)];
    int s = enclosingScroll(layout, i);
    if (s < 0) return n.box;
    const Element* scroll = layout.nodes()[std::size_t(s)].element;
    const ScrollExtent* extent = layout.extentOf(scroll);
    const LayoutNode* content = layout.nodeOf(scroll->scroll->content);
    if (!extent || !content) return n.box;
    // Takes out the scroll shift: with the viewport at 200 and the content at -175, a control at
    // 300 stands at 675.
    return n.box.translated(0, extent->viewport.y - content->box.y);
}

struct Placed {
    Box box;
    int node;  // or, below -1, the list -2 - s of scroll node s
};

// Lines from top to bottom (a box whose middle lies beside a line's first box joins that
// line), each from left to right.
void readingOrder(std::vector<Placed>& items) {
    std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) { return a.box.y < b.box.y; });
    for (std::size_t start = 0; start < items.size();) {
        std::size_t end = start + 1;
        // The topmost box sets the line's depth: if it spans 100 to 180, a box from 130 to 190
        // (middle 160) joins, and one from 160 to 220 (middle 190) starts the next line.
        const Box& first = items[start].box;
        while (end < items.size() && items[end].box.y + items[end].box.h / 2 < first.bottom()) ++end;
        std::stable_sort(items.begin() + long(start), items.begin() + long(end),
                         [](const Placed& a, const Placed& b) { return a.box.x < b.box.x; });
        start = end;
    }
}

void clearRing(Element* e) {
    if (e) e->focusRing = false;
}

// Whether `e` is still somewhere in the tree (shown or not); a destroyed one is not touched.
bool inTree(const Element& root, const Element* e) {
    std::vector<const Element*> stack{&root};
    while (!stack.empty()) {
        const Element* x = stack.back();
        stack.pop_back();
        if (x == e) return true;
        for (std::size_t i = 0; i < x->childCount(); ++i) stack.push_back(x->child(i));
    }
    return false;
}

Box centreOf(const Box& b) { return {b.x + b.w / 2, b.y + b.h / 2, 0, 0}; }

// How far `to` lies from `from` the arrow's way, the way across counting double; infinite
// when it does not lie that way.
float arrowDistance(const Box& from, const Box& to, Arrow arrow) {
    // The target's near edge must not lie before the middle of the start box. Going down from a
    // box spanning 100 to 180 to one starting at 200, with centres 50 apart, gives 20 + 2 * 50 =
    // 120.
    Box f = centreOf(from), t = centreOf(to);
    float along = 0, across = 0;
    switch (arrow) {
        case Arrow::Down: if (to.y < f.y) return INFINITY; along = std::max(0.0f, to.y - from.bottom()), across = std::fabs(t.x - f.x); break;
        case Arrow::Up: if (to.bottom() > f.y) return INFINITY; along = std::max(0.0f, from.y - to.bottom()), across = std::fabs(t.x - f.x); break;
        case Arrow::Right: if (to.x < f.x) return INFINITY; along = std::max(0.0f, to.x - from.right()), across = std::fabs(t.y - f.y); break;
        case Arrow::Left: if (to.right() > f.x) return INFINITY; along = std::max(0.0f, from.x - to.right()), across = std::fabs(t.y - f.y); break;
    }
    if (to.x == from.x && to.y == from.y && to.w == from.w && to.h == from.h) return INFINITY;
    return along + 2 * across;
}

}  // namespace

std::vector<int> FocusRing::focusOrder(const CanvasLayout& layout) {
    const auto& nodes = layout.nodes();
    std::vector<Placed> top;
    std::vector<std::pair<int, std::vector<Placed>>> lists;  // scroll node, its controls
    for (int i = 0; i < int(nodes.size()); ++i) {
        if (!focusable(layout, i)) continue;
        int s = enclosingScroll(layout, i);
        if (s < 0) {
            top.push_back({nodes[std::size_t(i)].box, i});
            continue;
        }
        auto it = std::find_if(lists.begin(), lists.end(), [s](const auto& l) { return l.first == s; });
        if (it == lists.end()) {
            // The list enters once, as one box where the scroll view stands; scroll node 5 is
            // written as -7 and read back by the same sum, -2 - (-7) = 5.
            top.push_back({nodes[std::size_t(s)].box, -2 - s});
            lists.emplace_back(s, std::vector<Placed>{});
            it = lists.end() - 1;
        }
        it->second.push_back({standing(layout, i), i});
    }
    readingOrder(top);
    std::vector<int> order;
    for (const Placed& p : top) {
        if (p.node >= 0) {
            order.push_back(p.node);
            continue;
        }
        auto& list = std::find_if(lists.begin(), lists.end(), [&](const auto& l) { return l.first == -2 - p.node; })->second;
        readingOrder(list);
        for (const Placed& q : list) order.push_back(q.node);
    }
    return order;
}

// Lets the ring go when its control has left the layout or can no longer take focus, but last_
// stays, so step can go on from that place.
Element* FocusRing::current(const CanvasLayout& layout) {
    if (!focused_) return nullptr;
    const LayoutNode* node = layout.nodeOf(focused_);
    if (node && focusable(layout, int(node - layout.nodes().data()))) return focused_;
    hide(layout);
    return nullptr;
}

void FocusRing::hide(const CanvasLayout& layout) {
    if (focused_ && (layout.contains(focused_) ||
                     (!layout.nodes().empty() && inTree(*layout.nodes().front().element, focused_))))
        clearRing(focused_);
    focused_ = nullptr;
}

void FocusRing::moveTo(const CanvasLayout& layout, int node) {
    Element* e = layout.nodes()[std::size_t(node)].element;
    if (focused_ != e) hide(layout);
    focused_ = e;
    e->focusRing = true;
    last_ = layout.nodes()[std::size_t(node)].box;
    hasLast_ = true;
    // Into view within its list.
    int s = enclosingScroll(layout, node);
    if (s < 0) return;
    Element* scroll = layout.nodes()[std::size_t(s)].element;
    const ScrollExtent* extent = layout.extentOf(scroll);
    // A list that fits has range 0 and must not reach the division below.
    if (!extent || extent->range <= 0) return;
    const Box& b = layout.nodes()[std::size_t(node)].box;
    const Box& v = extent->viewport;
    float units = 0;
    // Positive units move the content down, towards position 1. In a viewport from 200 to 1200, a
    // control from 1250 to 1350 needs -(150 + 24) = -174, which at range 500 lowers the position
    // by 0.348. The max keeps the top of a control taller than the viewport in view.
    if (b.y < v.y) units = v.y - b.y + kViewMargin;
    else if (b.bottom() > v.bottom()) units = std::max(v.y - b.y + kViewMargin, -(b.bottom() - v.bottom() + kViewMargin));
    float& position = scroll->scroll->verticalPosition;
    position = std::clamp(position + units / extent->range, 0.0f, 1.0f);
}

void FocusRing::step(const CanvasLayout& layout, int direction) {
    std::vector<int> order = focusOrder(layout);
    if (order.empty()) {
        hide(layout);
        return;
    }
    Element* now = current(layout);
    auto at = std::find_if(order.begin(), order.end(), [&](int i) { return layout.nodes()[std::size_t(i)].element == now; });
    int n = int(order.size());
    int k = 0;
    if (at != order.end()) {
        // The second modulo wraps a step back from the start: (-1 % 5 + 5) % 5 = 4.
        k = ((int(at - order.begin()) + direction) % n + n) % n;
    } else if (hasLast_) {
        // On from where the ring was: the first control at or after that place (the one that
        // took its place, as a "next" button on the next page), or before it going back.
        auto after = [&](int i) {
            // On the old control's own line, a box counts as after when its right edge passes that
            // control's middle, so one in the very same place is taken going forward and passed
            // over going back.
            const Box& b = layout.nodes()[std::size_t(i)].box;
            float middle = b.y + b.h / 2;
            if (middle >= last_.y && middle < last_.bottom()) return b.right() > last_.x + last_.w / 2;
            return middle >= last_.bottom();
        };
        // Stands when no control qualifies: forward starts over at the first, back at the last.
        k = direction > 0 ? 0 : n - 1;
        if (direction > 0) {
            for (int i = 0; i < n; ++i) if (after(order[std::size_t(i)])) { k = i; break; }
        } else {
            for (int i = n - 1; i >= 0; --i) if (!after(order[std::size_t(i)])) { k = i; break; }
        }
    } else {
        k = direction > 0 ? 0 : n - 1;
    }
    moveTo(layout, order[std::size_t(k)]);
}

void FocusRing::arrow(const CanvasLayout& layout, Arrow arrow) {
    Element* now = current(layout);
    if (!now) {
        step(layout, 1);
        return;
    }
    int from = int(layout.nodeOf(now) - layout.nodes().data());
    int list = enclosingScroll(layout, from);
    std::vector<int> order = focusOrder(layout);
    // Within the list first, where it stands unscrolled; then anywhere on the screen.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && list < 0) continue;
        int best = -1;
        float bestDistance = INFINITY;
        // In the list, unscrolled boxes are compared and rows out of view count too; the second
        // pass takes boxes as they stand on the canvas and skips those not showing.
        Box fromBox = pass == 0 ? standing(layout, from) : layout.nodes()[std::size_t(from)].box;
        for (int i : order) {
            if (i == from || (pass == 0 && enclosingScroll(layout, i) != list)) continue;
            const LayoutNode& n = layout.nodes()[std::size_t(i)];
            if (pass == 1 && n.box.intersect(n.clip).empty()) continue;
            float d = arrowDistance(fromBox, pass == 0 ? standing(layout, i) : n.box, arrow);
            // Infinity never passes this test, so controls in other directions drop out; on a tie
            // the earlier in reading order stays.
            if (d < bestDistance) bestDistance = d, best = i;
        }
        if (best >= 0) {
            moveTo(layout, best);
            return;
        }
    }
}

}  // namespace bk::ui
