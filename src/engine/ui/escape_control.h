#pragma once
// The Escape key does what a tap on the topmost shown back or close control does, and only
// that: the last visible, interactable button marked "escape" in drawing order that a tap
// could reach. One that a panel covers is not it, so a screen under an open panel is never
// left while the panel stays.

namespace bk {
class Element;
}

namespace bk::ui {

class CanvasLayout;

Element* escapeControl(const CanvasLayout& layout);
// Fires that control's click actions; false when no such control is shown.
bool clickEscapeControl(const CanvasLayout& layout);

}  // namespace bk::ui
