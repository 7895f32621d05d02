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

bool reachable(const CanvasLayout& layout, int node) {
    const auto& nodes = layout.nodes();
    int scroll = enclosingScroll(layout, node);
    int probe = scroll >= 0 ? scroll : node;
    const LayoutNode& n = nodes[std::size_t(probe)];
    Box shown = n.box.intersect(n.clip);
    if (shown.empty()) return false;
    int hit = hitIndex(layout, shown.x + shown.w / 2, shown.y + shown.h / 2);
    // What a tap there meets is drawn before it (it lies on top) or is part of it.
    return hit < 0 || hit < probe || within(layout, hit, probe);
}

}  // namespace bk::ui
