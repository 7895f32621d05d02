#pragma once
// The Escape key does what the topmost shown back or close control does: the last visible,
// interactable button marked "escape" in drawing order.

namespace bk {
class Element;
}

namespace bk::ui {

Element* escapeControl(Element& root);
// Fires that control's click actions; false when no such control is shown.
bool clickEscapeControl(Element& root);

}  // namespace bk::ui
