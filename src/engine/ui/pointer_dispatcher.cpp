/*
 * Turns pointer, wheel and key events into changes on the elements' button, slider, input and
 * scroll facets, and fires their actions. A press notes the button or slider it landed on, or
 * hands the scroll views there to the scroll gesture; moves and the release then work on what was
 * noted, not on whatever lies under the pointer by then. Elements are held as plain pointers
 * between events, so they are looked up in the layout of the current call before they are
 * followed. The time given to the frame call stands for all events until the next one.
 */
#include "engine/ui/pointer_dispatcher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/actions.h"
#include "engine/scene/element.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/text_editing.h"

namespace bk::ui {

namespace {

// The nearest element, from `e` upwards, that handles slider drags.
Element* sliderAt(Element* e) {
    // A scroll view ends the climb, so a drag inside a list never works a slider that encloses the
    // list.
    for (; e; e = e->parent()) {
        if (e->slider) return e;
        if (e->scroll) return nullptr;
    }
    return nullptr;
}

// Follows the pointer without asking whether the element still exists, so callers check a held one
// against the layout first.
void setPressed(Element* e, bool pressed) {
    if (e && e->button) e->button->pressed = pressed;
}

}  // namespace

// The layout is asked for only when the shown elements changed or a fling is running, so an idle
// frame need not compute one.
void PointerDispatcher::frame(const Element* root, const std::function<const CanvasLayout&()>& layout, double now) {
    clocked_ = true;
    now_ = now;
    if (root) guard_.observe(*root, layout, now);
    if (scroll_.flinging()) scroll_.advance(layout(), now);
}

// A press that comes too soon after the control was revealed under it.
bool PointerDispatcher::heldBack(const CanvasLayout& layout, Element* target, float x, float y) {
    if (!clocked_ || layout.nodes().empty()) return false;
    // Observing again here catches a change made since the frame call, such as by an earlier event
    // of the same frame. The first node's element serves as the root.
    guard_.observe(*layout.nodes().front().element, [&layout]() -> const CanvasLayout& { return layout; }, now_);
    return guard_.justRevealed(target, x, y, now_);
}

// A press held back loses only its click target: it takes the focus from a field but may still
// start a slider or a scroll.
void PointerDispatcher::pointerDown(const CanvasLayout& layout, float x, float y) {
    if (onPress) onPress();
    cancelPress(layout);
    scroll_.stopFling();
    Element* hit = hitTest(layout, x, y);
    Element* click = clickTarget(hit);
    if (click && heldBack(layout, click, x, y)) click = nullptr;
    // Must come before focus(), which writes to the field that had the focus.
    focusedIsLive(layout);
    focus(click && click->input ? click : nullptr);
    if (click && click->button && click->button->interactable) {
        pressed_ = click;
        setPressed(pressed_, true);
    }
    // A slider takes the drag instead of the lists around it, and its value jumps to the pointer
    // at once. One that is not interactable leaves the drag to the lists.
    Element* slider = sliderAt(hit);
    if (slider && slider->slider->interactable) {
        slider_ = slider;
        slider_->slider->dragging = true;
        fireActions(slider_->slider->onBeginDrag);
        dragSlider(x, layout);
    } else {
        scroll_.press(scrollChainAt(layout, x, y), y, now_);
    }
}

void PointerDispatcher::pointerMove(const CanvasLayout& layout, float x, float y) {
    if (slider_) {
        dragSlider(x, layout);
        return;
    }
    if (scroll_.move(layout, y, now_)) {
        // A drag is a scroll, not a click.
        if (pressed_ && layout.contains(pressed_)) setPressed(pressed_, false);
        // Forgetting the button means the release cannot click it, even if the pointer comes back
        // over it.
        pressed_ = nullptr;
    }
    // Sliding off the button only lifts its pressed look; it stays noted, so coming back presses
    // it again.
    if (pressed_ && layout.contains(pressed_)) setPressed(pressed_, clickTarget(hitTest(layout, x, y)) == pressed_);
}

void PointerDispatcher::pointerUp(const CanvasLayout& layout, float x, float y) {
    if (slider_ && layout.contains(slider_)) {
        Element* slider = slider_;
        // Cleared before the actions run, so one that calls back into the dispatcher finds no drag
        // under way.
        slider_ = nullptr;
        slider->slider->dragging = false;
        fireActions(slider->slider->onEndDrag);
    }
    slider_ = nullptr;
    scroll_.release(layout, now_);
    Element* pressed = pressed_;
    pressed_ = nullptr;
    if (!pressed || !layout.contains(pressed)) return;
    setPressed(pressed, false);
    // A click needs the press and the release on the same control, still interactable.
    if (pressed->button->interactable && clickTarget(hitTest(layout, x, y)) == pressed) {
        // Must precede the actions: the guard compares the next press with the screen as it was
        // before they changed it, lists scrolled since its last snapshot included.
        guard_.remember(layout);
        fireActions(pressed->button->onClick);
    }
}

void PointerDispatcher::wheel(const CanvasLayout& layout, float x, float y, float notches) {
    scroll_.stopFling();
    ScrollGesture::wheel(layout, scrollChainAt(layout, x, y), notches);
}

void PointerDispatcher::typeText(const CanvasLayout& layout, std::string_view utf8) {
    if (!focusedIsLive(layout) || utf8.empty()) return;
    if (insertText(*focused_->input, utf8)) fireActions(focused_->input->onChange);
}

void PointerDispatcher::eraseLast(const CanvasLayout& layout) { editKey(layout, EditKey::Backspace, false); }

// True means a live field took the key, even if nothing changed, as with Backspace in an empty
// field. Only an actual change of the text fires the change actions.
bool PointerDispatcher::editKey(const CanvasLayout& layout, EditKey key, bool shift) {
    if (!focusedIsLive(layout)) return false;
    InputFieldFacet& field = *focused_->input;
    bool changed = false;
    switch (key) {
        case EditKey::Left: moveCaret(field, CaretMove::Left, shift); break;
        case EditKey::Right: moveCaret(field, CaretMove::Right, shift); break;
        case EditKey::Home: moveCaret(field, CaretMove::Home, shift); break;
        case EditKey::End: moveCaret(field, CaretMove::End, shift); break;
        case EditKey::SelectAll: selectAll(field); break;
        case EditKey::Backspace: changed = eraseBackward(field); break;
        case EditKey::Delete: changed = eraseForward(field); break;
    }
    if (changed) fireActions(field.onChange);
    return true;
}

std::string PointerDispatcher::takeSelection(const CanvasLayout& layout, bool cut) {
    if (!focusedIsLive(layout)) return {};
    std::string text = selectedText(*focused_->input);
    // The erase is the one the Backspace key uses, so the check for empty text keeps a cut without
    // a selection from deleting a character.
    if (cut && !text.empty() && eraseBackward(*focused_->input)) fireActions(focused_->input->onChange);
    return text;
}

void PointerDispatcher::focusField(const CanvasLayout& layout, Element* field) {
    focusedIsLive(layout);
    // Null, an element without an input facet or one outside the layout clears the focus instead.
    focus(field && field->input && layout.contains(field) ? field : nullptr);
}

void PointerDispatcher::endTyping(const CanvasLayout& layout) {
    focusedIsLive(layout);
    focus(nullptr);
}

// The current focus must be live (or null) when this is called.
void PointerDispatcher::focus(Element* field) {
    // A second tap on the focused field ends here, so its caret stays put and no one is told.
    if (field == focused_) return;
    if (focused_ && focused_->input) focused_->input->focused = false;
    focused_ = field;
    if (focused_) {
        focused_->input->focused = true;
        caretToEnd(*focused_->input);
    }
    // Going straight from one field to another reports true again, with no false in between.
    if (onTypingChanged) onTypingChanged(focused_ != nullptr);
}

bool PointerDispatcher::focusedIsLive(const CanvasLayout& layout) {
    if (focused_ && !layout.contains(focused_)) {
        // Hidden or gone: its flag is not ours to touch any more.
        focused_ = nullptr;
        if (onTypingChanged) onTypingChanged(false);
    }
    return focused_ != nullptr;
}

void PointerDispatcher::dragSlider(float x, const CanvasLayout& layout) {
    const LayoutNode* node = layout.nodeOf(slider_);
    // A slider that left the layout is dropped here, and its end-of-drag actions do not fire.
    if (!node) {
        slider_ = nullptr;
        return;
    }
    SliderFacet& s = *slider_->slider;
    // With a box at x 100, 200 wide, a pointer at 150 gives t = 0.25, so a range of 0 to 10 yields
    // 2.5. Beyond the ends t is clamped, and a box without width gives the minimum.
    float t = node->box.w > 0 ? std::clamp((x - node->box.x) / node->box.w, 0.0f, 1.0f) : 0.0f;
    float value = s.min + t * (s.max - s.min);
    if (value == s.value) return;
    s.value = value;
    fireActions(s.onValueChanged);
}

void PointerDispatcher::cancelPress(const CanvasLayout& layout) {
    if (pressed_ && layout.contains(pressed_)) setPressed(pressed_, false);
    pressed_ = nullptr;
    slider_ = nullptr;
    // This drops the drag but not a running fling, which pointerDown stops itself.
    scroll_.cancel();
}

}  // namespace bk::ui
