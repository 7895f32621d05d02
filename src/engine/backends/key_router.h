#pragma once
// Where a key press goes, the same in the window and headless: Ctrl+Q quits; a field that
// takes typing gets its editing keys (caret, selection, clipboard); Tab, Shift+Tab and the
// arrows move the focus ring, Enter and Space press the control it is on; Escape taps the
// topmost back or close control; the player's keys and the media keys go to the frame's input.
// Space plays and pauses while the player takes its keys, else it presses the ringed control.
// Letters typed with the ring on a field start typing there.
// None of them is a touch, so neither the power saver nor the adult gate ever sees one.

#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/focus_ring.h"

namespace bk {

class Engine;

namespace ui {
class CanvasLayout;
class PointerDispatcher;
}  // namespace ui

class KeyRouter {
public:
    KeyRouter(Engine& engine, ui::PointerDispatcher& pointer, std::function<const ui::CanvasLayout&()> layout);

    void press(SDL_Keycode key, Uint16 modifiers, bool repeat);
    // Text from the keyboard (after its key press): into the field typed in, or the ringed one.
    void text(std::string_view utf8);
    // Once a frame: a ring whose control went moves to the one that took its place.
    void frame();
    // A pointer press takes the ring away (the pointer is in charge again).
    void pointerPressed();
    ui::FocusRing& ring() { return ring_; }

    std::function<void()> quit;              // Ctrl+Q: as closing the window
    std::function<void()> toggleFullscreen;  // F11, where there is a window
    // Told when text from the keyboard is wanted (a field typed in or ringed) or no longer.
    std::function<void(bool)> onWantText;

private:
    bool typingKey(SDL_Keycode key, Uint16 modifiers);
    bool ringKey(SDL_Keycode key, Uint16 modifiers);
    void pressFocused();
    Element* ringedField(const ui::CanvasLayout& layout);
    void syncWantText();

    Engine& engine_;
    ui::PointerDispatcher& pointer_;
    std::function<const ui::CanvasLayout&()> layout_;
    ui::FocusRing ring_;
    bool wantText_ = false;
};

}  // namespace bk
