#pragma once
// Working a control from code the way a finger does: only when it is shown and usable.

namespace bk {
class Element;
}

namespace bk::ui {

// Fires a visible, interactable button's click actions; false otherwise.
bool clickControl(Element* button);
// A whole drag of a visible, interactable slider to `value` (clamped): begin, change, end.
bool dragSliderTo(Element* slider, float value);

}  // namespace bk::ui
