/*
 * Searches the tree for the escape button drawn last and fires its click actions.
 */
#include "engine/ui/escape_control.h"

#include <vector>

#include "engine/actions.h"
#include "engine/element.h"

namespace bk::ui {

Element* escapeControl(Element& root) {
    Element* found = nullptr;
    // Depth first in drawing order, without recursion: later elements draw on top.
    std::vector<Element*> stack{&root};
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        // Skipping here also drops the whole subtree, as its children are never pushed.
        if (!e->activeSelf()) continue;
        if (e->button && e->button->escape && e->button->interactable) found = e;
        // Pushed in reverse so the first child is popped first; a later match then overwrites an
        // earlier one.
        for (std::size_t i = e->childCount(); i-- > 0;) stack.push_back(e->child(i));
    }
    return found;
}

bool clickEscapeControl(Element& root) {
    Element* control = escapeControl(root);
    if (!control) return false;
    fireActions(control->button->onClick);
    return true;
}

}  // namespace bk::ui
