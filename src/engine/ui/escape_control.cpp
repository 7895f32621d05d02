/*
 * Finds the topmost escape button a tap could reach and fires its click actions.
 */
#include "engine/ui/escape_control.h"

#include "engine/scene/actions.h"
#include "engine/scene/element.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/hit_test.h"

namespace bk::ui {

Element* escapeControl(const CanvasLayout& layout) {
    const auto& nodes = layout.nodes();
    // Nodes are in drawing order, so going backwards meets the topmost first; reachable, which
    // walks the nodes itself, is asked last.
    for (int i = int(nodes.size()) - 1; i >= 0; --i) {
        Element* e = nodes[std::size_t(i)].element;
        if (e->button && e->button->escape && e->button->interactable && reachable(layout, i)) return e;
    }
    return nullptr;
}

bool clickEscapeControl(const CanvasLayout& layout) {
    Element* control = escapeControl(layout);
    if (!control) return false;
    fireActions(control->button->onClick);
    return true;
}

}  // namespace bk::ui
