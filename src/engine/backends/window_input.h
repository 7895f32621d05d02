#pragma once
// Window events as the app sees them. The left mouse button is the primary mouse button
// and touch 0 while held; holding the right button adds touch 1, so that two-finger
// gestures work at a desk. Fingers of a touch screen are touches too, the first of them
// also the primary button. The primary pointer works the controls under it; the wheel
// scrolls; typed text goes to the focused input field.

#include <SDL.h>

#include <functional>
#include <map>

#include "engine/ui/pointer_dispatcher.h"

namespace bk {

class Input;

namespace ui {
class CanvasLayout;
}

class WindowInput {
public:
    explicit WindowInput(Input& input);

    // A layout of the live tree, computed when an event needs one.
    std::function<const ui::CanvasLayout&()> layoutNow;
    // Window points to layout units of the canvas.
    void setScale(float unitsPerPointX, float unitsPerPointY) {
        unitsX_ = unitsPerPointX;
        unitsY_ = unitsPerPointY;
    }
    // The canvas in layout units (fingers come as fractions of the window).
    void setCanvas(float width, float height) {
        canvasW_ = width;
        canvasH_ = height;
    }

    void handle(const SDL_Event& event);
    // Every key press, with its modifiers and whether the key repeats.
    std::function<void(SDL_Keycode, Uint16, bool)> onKey;
    // Text typed on the keyboard.
    std::function<void(const char*)> onText;
    ui::PointerDispatcher& dispatcher() { return dispatcher_; }

private:
    void mouseButton(const SDL_MouseButtonEvent& e, bool down);
    void mouseMotion(const SDL_MouseMotionEvent& e);
    void finger(const SDL_TouchFingerEvent& e);
    void key(const SDL_KeyboardEvent& e);
    int freeTouchId() const;

    Input& input_;
    ui::PointerDispatcher dispatcher_;
    float unitsX_ = 1, unitsY_ = 1, canvasW_ = 1080, canvasH_ = 1920;
    float mouseX_ = 0, mouseY_ = 0;
    bool left_ = false, right_ = false;
    std::map<SDL_FingerID, int> fingers_;  // finger -> touch id
    SDL_FingerID primaryFinger_ = -1;
    bool fingerIsPrimary_ = false;
};

}  // namespace bk
