#include "engine/ui/pointer_dispatcher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions.h"
#include "engine/element.h"
#include "engine/ui/canvas_layout.h"

namespace bk::ui {

namespace {

// Pictures, panels and controls stop the pointer; a bare label lets it through to what
// lies below, so a caption laid over a button never swallows the tap.
bool takesPointer(const Element& e) { return e.image || e.button || e.slider || e.input; }

// The nearest element, from `e` upwards, that handles clicks (buttons, input fields).
Element* clickTarget(Element* e) {
    for (; e; e = e->parent()) {
        if (e->button || e->input) return e;
    }
    return nullptr;
}

// The nearest element, from `e` upwards, that handles drags (sliders, scroll views).
Element* dragTarget(Element* e) {
    for (; e; e = e->parent()) {
        if (e->slider || e->scroll) return e;
    }
    return nullptr;
}

bool scrollsVertically(const Element* e) { return e && e->scroll && e->scroll->scrolling && e->scroll->vertical; }

void setPressed(Element* e, bool pressed) {
    if (e && e->button) e->button->pressed = pressed;
}

// The scroll view a drag or the wheel at the point moves: the one around what was hit, or,
// over a bare spot of a list, the topmost scroll view there.
Element* scrollAt(const CanvasLayout& layout, Element* hit, float x, float y) {
    if (hit) {
        for (Element* e = hit; e; e = e->parent()) {
            if (e->slider) return nullptr;
            if (scrollsVertically(e)) return e;
        }
        return nullptr;
    }
    const auto& nodes = layout.nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (scrollsVertically(it->element) && it->box.contains(x, y) && it->clip.contains(x, y)) return it->element;
    }
    return nullptr;
}

}  // namespace

Element* hitTest(const CanvasLayout& layout, float x, float y) {
    const auto& nodes = layout.nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (takesPointer(*it->element) && it->box.contains(x, y) && it->clip.contains(x, y)) return it->element;
    }
    return nullptr;
}

void PointerDispatcher::pointerDown(const CanvasLayout& layout, float x, float y) {
    cancelPress(layout);
    Element* hit = hitTest(layout, x, y);
    Element* click = clickTarget(hit);
    focusedIsLive(layout);
    focus(click && click->input ? click : nullptr);
    if (click && click->button && click->button->interactable) {
        pressed_ = click;
        setPressed(pressed_, true);
    }
    Element* drag = dragTarget(hit);
    if (drag && drag->slider && drag->slider->interactable) {
        slider_ = drag;
        slider_->slider->dragging = true;
        fireActions(slider_->slider->onBeginDrag);
        dragSlider(x, layout);
    } else {
        scroll_ = scrollAt(layout, hit, x, y);
    }
    downY_ = lastY_ = y;
}

void PointerDispatcher::pointerMove(const CanvasLayout& layout, float x, float y) {
    if (slider_) {
        dragSlider(x, layout);
        return;
    }
    if (scroll_ && !scrolling_ && std::fabs(y - downY_) > kDragThreshold) {
        scrolling_ = true;
        if (pressed_ && layout.contains(pressed_)) setPressed(pressed_, false);
        pressed_ = nullptr;
    }
    if (scrolling_) dragScroll(y, layout);
    if (pressed_ && layout.contains(pressed_)) setPressed(pressed_, clickTarget(hitTest(layout, x, y)) == pressed_);
    lastY_ = y;
}

void PointerDispatcher::pointerUp(const CanvasLayout& layout, float x, float y) {
    if (slider_ && layout.contains(slider_)) {
        Element* slider = slider_;
        slider_ = nullptr;
        slider->slider->dragging = false;
        fireActions(slider->slider->onEndDrag);
    }
    slider_ = nullptr;
    Element* pressed = pressed_;
    pressed_ = nullptr;
    scroll_ = nullptr;
    scrolling_ = false;
    if (!pressed || !layout.contains(pressed)) return;
    setPressed(pressed, false);
    if (pressed->button->interactable && clickTarget(hitTest(layout, x, y)) == pressed) {
        fireActions(pressed->button->onClick);
    }
}

void PointerDispatcher::wheel(const CanvasLayout& layout, float x, float y, float notches) {
    Element* e = scrollAt(layout, hitTest(layout, x, y), x, y);
    const ScrollExtent* extent = e ? layout.extentOf(e) : nullptr;
    if (!extent || extent->range <= 0) return;
    float& position = e->scroll->verticalPosition;
    position = std::clamp(position + notches * kWheelStep / extent->range, 0.0f, 1.0f);
}

void PointerDispatcher::typeText(const CanvasLayout& layout, std::string_view utf8) {
    if (!focusedIsLive(layout) || utf8.empty()) return;
    focused_->input->text += utf8;
    fireActions(focused_->input->onChange);
}

void PointerDispatcher::eraseLast(const CanvasLayout& layout) {
    if (!focusedIsLive(layout)) return;
    std::string& text = focused_->input->text;
    if (text.empty()) return;
    // Drop one whole UTF-8 character: continuation bytes look like 10xxxxxx.
    std::size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.erase(cut);
    fireActions(focused_->input->onChange);
}

void PointerDispatcher::endTyping(const CanvasLayout& layout) {
    focusedIsLive(layout);
    focus(nullptr);
}

// The current focus must be live (or null) when this is called.
void PointerDispatcher::focus(Element* field) {
    if (field == focused_) return;
    if (focused_ && focused_->input) focused_->input->focused = false;
    focused_ = field;
    if (focused_) focused_->input->focused = true;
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
    if (!node) {
        slider_ = nullptr;
        return;
    }
    SliderFacet& s = *slider_->slider;
    float t = node->box.w > 0 ? std::clamp((x - node->box.x) / node->box.w, 0.0f, 1.0f) : 0.0f;
    float value = s.min + t * (s.max - s.min);
    if (value == s.value) return;
    s.value = value;
    fireActions(s.onValueChanged);
}

void PointerDispatcher::dragScroll(float y, const CanvasLayout& layout) {
    const ScrollExtent* extent = layout.extentOf(scroll_);
    if (!extent || extent->range <= 0) return;
    // Dragging down pulls the content down, towards its top.
    float& position = scroll_->scroll->verticalPosition;
    position = std::clamp(position + (y - lastY_) / extent->range, 0.0f, 1.0f);
}

void PointerDispatcher::cancelPress(const CanvasLayout& layout) {
    if (pressed_ && layout.contains(pressed_)) setPressed(pressed_, false);
    pressed_ = nullptr;
    slider_ = nullptr;
    scroll_ = nullptr;
    scrolling_ = false;
}

}  // namespace bk::ui
