/*
 * Turns SDL events into touches and primary button changes on Input, into pointer, wheel and text
 * calls on the dispatcher, and into onKey calls. The mouse and the fingers share one primary
 * pointer: left_ and fingerIsPrimary_ are never both true, so the dispatcher gets one press and
 * its release before the next press. Positions become layout units here, from window points for
 * the mouse and from window fractions for fingers. layoutNow is called without a check, so it must
 * be assigned before the first press or wheel turn.
 */
#include "engine/backends/window_input.h"

#include "engine/input.h"
#include "engine/ui/canvas_layout.h"

namespace bk {

namespace {
constexpr int kLeftTouch = 0, kRightTouch = 1;
}

WindowInput::WindowInput(Input& input) : input_(input) {}

void WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send made-up mouse events; their fingers count already.
            if (event.button.which != SDL_TOUCH_MOUSEID) mouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) mouseMotion(event.motion);
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // SDL counts a turn away from the user as positive: up the list.
                float notches = -event.wheel.preciseY;
                // A flipped wheel reports its turns with the opposite sign, so the sign is turned
                // back: a preciseY of 1 gives -1 notches normally and +1 when flipped.
                if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                dispatcher_.wheel(layoutNow(), mouseX_, mouseY_, notches);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(event.tfinger);
            break;
        case SDL_TEXTINPUT:
            if (onText) onText(event.text.text);
            else dispatcher_.typeText(layoutNow(), event.text.text);
            break;
        case SDL_KEYDOWN:
            key(event.key);
            break;
        default:
            break;
    }
}

void WindowInput::mouseButton(const SDL_MouseButtonEvent& e, bool down) {
    mouseX_ = e.x * unitsX_;
    mouseY_ = e.y * unitsY_;
    // Comparing with left_ drops a release whose press was not taken, such as a click begun while
    // a finger was primary.
    if (e.button == SDL_BUTTON_LEFT && down != left_ && !fingerIsPrimary_) {
        left_ = down;
        if (down) {
            input_.mouseDown();
            input_.touchDown(kLeftTouch, mouseX_, mouseY_);
            dispatcher_.pointerDown(layoutNow(), mouseX_, mouseY_);
        } else {
            input_.mouseUp();
            input_.touchUp(kLeftTouch);
            dispatcher_.pointerUp(layoutNow(), mouseX_, mouseY_);
        }
    } else if (e.button == SDL_BUTTON_RIGHT && down != right_) {
        right_ = down;
        if (down) input_.touchDown(kRightTouch, mouseX_, mouseY_);
        else input_.touchUp(kRightTouch);
    }
}

void WindowInput::mouseMotion(const SDL_MouseMotionEvent& e) {
    mouseX_ = e.x * unitsX_;
    mouseY_ = e.y * unitsY_;
    if (left_) {
        input_.touchMove(kLeftTouch, mouseX_, mouseY_);
        dispatcher_.pointerMove(layoutNow(), mouseX_, mouseY_);
    }
    if (right_) input_.touchMove(kRightTouch, mouseX_, mouseY_);
}

// The smallest id that no finger and no held mouse button uses.
int WindowInput::freeTouchId() const {
    // With the left button held and one finger already on id 1, ids 0 and 1 are used and the next
    // finger gets 2.
    for (int id = 0;; ++id) {
        bool used = (left_ && id == kLeftTouch) || (right_ && id == kRightTouch);
        for (const auto& [f, t] : fingers_) used = used || t == id;
        if (!used) return id;
    }
}

void WindowInput::finger(const SDL_TouchFingerEvent& e) {
    float x = e.x * canvasW_, y = e.y * canvasH_;
    auto it = fingers_.find(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;
        int id = freeTouchId();
        fingers_[e.fingerId] = id;
        input_.touchDown(id, x, y);
        // The primary role is given out only when a finger comes down. A second finger stays a
        // plain touch until it lifts, even if the primary finger leaves first.
        if (!fingerIsPrimary_ && !left_) {
            fingerIsPrimary_ = true;
            primaryFinger_ = e.fingerId;
            input_.mouseDown();
            dispatcher_.pointerDown(layoutNow(), x, y);
        }
        return;
    }
    if (it == fingers_.end()) return;
    bool primary = fingerIsPrimary_ && e.fingerId == primaryFinger_;
    if (e.type == SDL_FINGERMOTION) {
        input_.touchMove(it->second, x, y);
        if (primary) dispatcher_.pointerMove(layoutNow(), x, y);
        return;
    }
    // The id is read before the erase, which ends the iterator's life and frees the id for a later
    // finger.
    input_.touchUp(it->second);
    fingers_.erase(it);
    if (primary) {
        fingerIsPrimary_ = false;
        input_.mouseUp();
        dispatcher_.pointerUp(layoutNow(), x, y);
    }
}

void WindowInput::key(const SDL_KeyboardEvent& e) {
    if (onKey) onKey(e.keysym.sym, e.keysym.mod, e.repeat != 0);
}

}  // namespace bk
