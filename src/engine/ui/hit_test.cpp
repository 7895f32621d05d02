#include "engine/ui/hit_test.h"

#include "engine/scene/element.h"
#include "engine/ui/canvas_layout.h"

namespace bk::ui {

namespace {

bool scrollsVertically(const Element& e) { return e.scroll && e.scroll->scrolling && e.scroll->vertical; }

bool holds(const LayoutNode& n, float x, float y) { return n.box.contains(x, y) && n.clip.contains(x, y); }

// Whether node `inner` lies in the subtree of node `outer` (or is it).
bool within(const CanvasLayout& layout, int inner, int outer) {
    return inner >= outer && inner < layout.nodes()[std::size_t(outer)].end;
}

// The nearest scroll view above node `i` whose content holds it, or -1.
int enclosingScroll(const CanvasLayout& layout, int i) {
    const auto& nodes = layout.nodes();
    for (int p = nodes[std::size_t(i)].parent; p >= 0; p = nodes[std::size_t(p)].parent) {
        if (nodes[std::size_t(p)].element->scroll) return p;
    }
    return -1;
}

}  // namespace

bool takesPointer(const Element& e) { return e.image || e.button || e.slider || e.input; }

int hitIndex(const CanvasLayout& layout, float x, float y) {
    const auto& nodes = layout.nodes();
    for (int i = int(nodes.size()) - 1; i >= 0; --i) {
        const LayoutNode& n = nodes[std::size_t(i)];
        if (takesPointer(*n.element) && holds(n, x, y)) return i;
    }
    return -1;
}

Element* hitTest(const CanvasLayout& layout, float x, float y) {
    int i = hitIndex(layout, x, y);
    return i < 0 ? nullptr : layout.nodes()[std::size_t(i)].element;
}

Element* clickTarget(Element* e) {
    for (; e; e = e->parent()) {
        if (e->button || e->input) return e;
    }
    return nullptr;
}

std::vector<Element*> scrollChainAt(const CanvasLayout& layout, float x, float y) {
    const auto& nodes = layout.nodes();
    int hit = hitIndex(layout, x, y);
    // A slider inside a list takes its own drags.
    for (int i = hit; i >= 0; i = nodes[std::size_t(i)].parent) {
        const Element& e = *nodes[std::size_t(i)].element;
        if (e.slider && e.slider->interactable) return {};
        if (e.scroll) break;
    }
    // The topmost scroll view there: drawn above what was hit, or holding it.
    int top = -1;
    for (int i = int(nodes.size()) - 1; i >= 0 && top < 0; --i) {
        const LayoutNode& n = nodes[std::size_t(i)];
        if (!scrollsVertically(*n.element) || !holds(n, x, y)) continue;
        if (hit < 0 || i > hit || within(layout, hit, i)) top = i;
    }
    std::vector<Element*> chain;
    for (int i = top; i >= 0; i = nodes[std::size_t(i)].parent) {
        const LayoutNode& n = nodes[std::size_t(i)];
        if (scrollsVertically(*n.element) && n.box.contains(x, y)) chain.push_back(n.element);
    }
    return chain;
}

namespace {

bool isControl(const Element& e) { return e.button || e.input || e.slider; }

// The control that a press on node `hit` works: the nearest control from it upwards.
int controlOf(const CanvasLayout& layout, int hit) {
    const auto& nodes = layout.nodes();
    for (int i = hit; i >= 0; i = nodes[std::size_t(i)].parent) {
        if (isControl(*nodes[std::size_t(i)].element)) return i;
    }
    return -1;
}

// The topmost node of [from, to) that takes the pointer at the point, by boxes alone: what a
// tap there meets once its list is scrolled so the point shows.
int hitUnclipped(const CanvasLayout& layout, int from, int to, float x, float y) {
    const auto& nodes = layout.nodes();
    for (int i = to - 1; i >= from; --i) {
        const LayoutNode& n = nodes[std::size_t(i)];
        if (takesPointer(*n.element) && n.box.contains(x, y)) return i;
    }
    return -1;
}

// Whether a tap at the point presses the control at `node` (not one drawn over it, nor a
// smaller control inside it).
bool pressesAt(const CanvasLayout& layout, int node, float x, float y) {
    int scroll = enclosingScroll(layout, node);
    if (scroll < 0) return controlOf(layout, hitIndex(layout, x, y)) == node;
    // Within its list, wherever the list is scrolled; the list itself must take the tap.
    int end = layout.nodes()[std::size_t(scroll)].end;
    if (controlOf(layout, hitUnclipped(layout, scroll, end, x, y)) != node) return false;
    const LayoutNode& s = layout.nodes()[std::size_t(scroll)];
    Box shown = s.box.intersect(s.clip);
    if (shown.empty()) return false;
    int hit = hitIndex(layout, shown.x + shown.w / 2, shown.y + shown.h / 2);
    return hit < 0 || hit < scroll || within(layout, hit, scroll);
}

Box probeBox(const CanvasLayout& layout, int node) {
    const LayoutNode& n = layout.nodes()[std::size_t(node)];
    // In a list the whole box counts (scrolling shows it); elsewhere only what shows.
    return enclosingScroll(layout, node) >= 0 ? n.box : n.box.intersect(n.clip);
}

}  // namespace

bool reachable(const CanvasLayout& layout, int node) {
    Box b = probeBox(layout, node);
    if (b.empty()) return false;
    return pressesAt(layout, node, b.x + b.w / 2, b.y + b.h / 2);
}

bool reachableSomewhere(const CanvasLayout& layout, int node) {
    if (reachable(layout, node)) return true;
    Box b = probeBox(layout, node);
    if (b.empty()) return false;
    constexpr int kSteps = 6;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            float x = b.x + b.w * (float(i) + 0.5f) / kSteps, y = b.y + b.h * (float(j) + 0.5f) / kSteps;
            if (pressesAt(layout, node, x, y)) return true;
        }
    }
    return false;
}

}  // namespace bk::ui
