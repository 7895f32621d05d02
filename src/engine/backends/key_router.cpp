/*
 * Offers each key press to its takers in a fixed order: Ctrl+Q, then a focused text field, then
 * the focus ring, then the commands of mapKey. typingKey and ringKey return true when they used
 * the key, and false lets the next stage see it. The layout is asked for through a callback at the
 * time of the key, not kept between presses.
 */
#include "engine/backends/key_router.h"

#include "engine/scene/actions.h"
#include "engine/backends/key_map.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/control_actions.h"
#include "engine/ui/escape_control.h"
#include "engine/ui/pointer_dispatcher.h"

namespace bk {

namespace {
bool ctrl(Uint16 m) { return (m & KMOD_CTRL) != 0; }
bool shift(Uint16 m) { return (m & KMOD_SHIFT) != 0; }
}  // namespace

KeyRouter::KeyRouter(Engine& engine, ui::PointerDispatcher& pointer, std::function<const ui::CanvasLayout&()> layout)
    : engine_(engine), pointer_(pointer), layout_(std::move(layout)) {
    // The callback holds this router's address, so the router must not move and must outlive any
    // press the dispatcher reports.
    pointer_.onPress = [this] { pointerPressed(); };
}

void KeyRouter::pointerPressed() {
    if (ring_.shown()) ring_.hide(layout_());
}

void KeyRouter::press(SDL_Keycode key, Uint16 modifiers, bool repeat) {
    if (key == SDLK_q && ctrl(modifiers)) {
        if (quit) quit();
        return;
    }
    if (pointer_.focused() && typingKey(key, modifiers)) return;
    // Filtered after the text field has had its turn, so a held Backspace keeps deleting there.
    // Elsewhere only movement keys repeat; a held Space would otherwise toggle playback over and
    // over.
    bool repeats = key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN || key == SDLK_TAB;
    if (repeat && !repeats) return;
    if (ringKey(key, modifiers)) return;
    std::optional<MappedKey> mapped = mapKey(key);
    if (!mapped) return;
    switch (mapped->command) {
        case KeyCommand::App: engine_.input().keyDown(mapped->key); return;
        case KeyCommand::Escape: ui::clickEscapeControl(layout_()); return;
        // HeadlessBackend sets quit but not toggleFullscreen, so F11 only logs there.
        case KeyCommand::ToggleFullscreen:
            if (toggleFullscreen) toggleFullscreen();
            else Log::info("No window to make full screen");
            return;
    }
}

// True when the key was the field's; the media keys and Escape still go on.
bool KeyRouter::typingKey(SDL_Keycode key, Uint16 modifiers) {
    using Edit = ui::PointerDispatcher::EditKey;
    const ui::CanvasLayout& layout = layout_();
    // Passes on editKey's result, so a false from it sends the key on to the ring.
    auto edit = [&](Edit k) { return pointer_.editKey(layout, k, shift(modifiers)); };
    auto& platform = engine_.platform();
    if (ctrl(modifiers)) {
        switch (key) {
            case SDLK_a: return edit(Edit::SelectAll);
            case SDLK_c: case SDLK_INSERT: platform.clipboard.put(pointer_.takeSelection(layout, false)); return true;
            case SDLK_x: platform.clipboard.put(pointer_.takeSelection(layout, true)); return true;
            case SDLK_v: pointer_.typeText(layout, platform.clipboard.text()); return true;
            // Other Ctrl combinations fall through to the plain keys below, so Ctrl+Left acts as
            // Left.
            default: break;
        }
    }
    switch (key) {
        case SDLK_INSERT:
            if (shift(modifiers)) pointer_.typeText(layout, platform.clipboard.text());
            return true;
        case SDLK_LEFT: return edit(Edit::Left);
        case SDLK_RIGHT: return edit(Edit::Right);
        case SDLK_HOME: return edit(Edit::Home);
        case SDLK_END: return edit(Edit::End);
        case SDLK_BACKSPACE: return edit(Edit::Backspace);
        case SDLK_DELETE: return edit(Edit::Delete);
        case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_ESCAPE:
            pointer_.endTyping(layout);
            return true;
        case SDLK_TAB:
            pointer_.endTyping(layout);
            return false;  // and on to the next control
        // SDL puts keys without a character at CapsLock and above: K is used up here, while F11
        // goes on and still toggles full screen.
        default:
            // Letters and space come as text; the media keys still work the player.
            return key < SDLK_CAPSLOCK;
    }
}

// Tab, Up and Down are always used up here; Left, Right and Space only while the ring is on an
// element, otherwise they go on to mapKey.
bool KeyRouter::ringKey(SDL_Keycode key, Uint16 modifiers) {
    const ui::CanvasLayout& layout = layout_();
    switch (key) {
        case SDLK_TAB: ring_.step(layout, shift(modifiers) ? -1 : 1); return true;
        case SDLK_UP: ring_.arrow(layout, ui::Arrow::Up); return true;
        case SDLK_DOWN: ring_.arrow(layout, ui::Arrow::Down); return true;
        case SDLK_LEFT: case SDLK_RIGHT: {
            // Without a ring the player's seek keys.
            Element* on = ring_.current(layout);
            if (!on) return false;
            if (on->slider) {
                SliderFacet& s = *on->slider;
                // One press moves a twentieth of the range: on a slider from 0 to 100 at 40, Left
                // asks for 35 and Right for 45.
                ui::dragSliderTo(on, s.value + (s.max - s.min) / 20 * (key == SDLK_LEFT ? -1.0f : 1.0f));
            } else {
                ring_.arrow(layout, key == SDLK_LEFT ? ui::Arrow::Left : ui::Arrow::Right);
            }
            return true;
        }
        case SDLK_RETURN: case SDLK_KP_ENTER: pressFocused(); return true;
        case SDLK_SPACE:
            // Without a ring Space plays and pauses.
            if (!ring_.current(layout)) return false;
            pressFocused();
            return true;
        default: return false;
    }
}

void KeyRouter::pressFocused() {
    const ui::CanvasLayout& layout = layout_();
    Element* on = ring_.current(layout);
    if (!on) return;
    // The field is tested first, so an element with both facets starts typing instead of being
    // clicked. One with neither does nothing, though its key still counts as used.
    if (on->input) pointer_.focusField(layout, on);
    else if (on->button) ui::clickControl(on);
}

}  // namespace bk
