/*
 * Works buttons and sliders by firing their actions, refusing one that is missing, not
 * interactable or not active in the tree.
 */
#include "engine/ui/control_actions.h"

#include <algorithm>

#include "engine/scene/actions.h"
#include "engine/scene/element.h"

namespace bk::ui {

bool clickControl(Element* e) {
    if (!e || !e->button || !e->button->interactable || !e->activeInHierarchy()) return false;
    fireActions(e->button->onClick);
    return true;
}

bool dragSliderTo(Element* e, float value) {
    if (!e || !e->slider || !e->slider->interactable || !e->activeInHierarchy()) return false;
    SliderFacet& s = *e->slider;
    // Set while the begin and change actions run, cleared before the end action.
    s.dragging = true;
    fireActions(s.onBeginDrag);
    s.value = std::clamp(value, s.min, s.max);
    fireActions(s.onValueChanged);
    s.dragging = false;
    fireActions(s.onEndDrag);
    return true;
}

}  // namespace bk::ui
