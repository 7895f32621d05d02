// The driver's `key NAME`: a key press by its SDL name ("Space", "Escape", "Left", "F11",
// "AudioNext" …), with modifiers before it ("Ctrl+V", "Shift+Tab"), through the window's
// event queue or, headless, the same key handling. `type "TEXT"`: text typed on the keyboard.
// And `wheel X Y STEPS`.
#include <SDL.h>

#include "app/app.h"
#include "app/driver.h"
#include "app/driver_words.h"

#include <cmath>

namespace bk {

namespace {

// "Ctrl+Shift+Tab" -> Tab with both modifiers; "+" alone and "Ctrl++" name the plus key.
bool parseKey(const std::string& written, SDL_Keycode& code, int& modifiers, std::string& error) {
    modifiers = 0;
    std::string rest = written;
    for (std::size_t plus; rest.size() > 1 && (plus = rest.find('+', 1)) != std::string::npos;) {
        std::string mod = rest.substr(0, plus);
        if (mod == "Ctrl" || mod == "Control") modifiers |= KMOD_LCTRL;
        else if (mod == "Shift") modifiers |= KMOD_LSHIFT;
        else if (mod == "Alt") modifiers |= KMOD_LALT;
        else {
            error = "unknown modifier \"" + mod + "\" (Ctrl, Shift or Alt)";
            return false;
        }
        rest = rest.substr(plus + 1);
    }
    code = SDL_GetKeyFromName(rest.c_str());
    if (code == SDLK_UNKNOWN) {
        error = "unknown key \"" + rest + "\"";
        return false;
    }
    return true;
}

}  // namespace

bool Driver::cmdKey(const std::vector<std::string>& w) {
    if (w.size() != 2) return fail("key wants a key name, e.g. key Space or key Ctrl+V");
    SDL_Keycode code = SDLK_UNKNOWN;
    int modifiers = 0;
    std::string error;
    if (!parseKey(w[1], code, modifiers, error)) return fail(error);
    app_.backend().pressKey(app_.engine(), code, modifiers);
    return true;
}

bool Driver::cmdType(const std::vector<std::string>& w) {
    if (w.size() != 2 || !driverwords::isQuoted(w[1])) return fail("type wants \"TEXT\"");
    app_.backend().typeKeys(app_.engine(), driverwords::unquote(w[1]));
    return true;
}

// The system clipboard's text, as another program would have put it there.
bool Driver::cmdClipboard(const std::vector<std::string>& w) {
    if (w.size() != 2 || !driverwords::isQuoted(w[1])) return fail("clipboard wants \"TEXT\"");
    Clipboard& clipboard = app_.platform().clipboard;
    std::string text = driverwords::unquote(w[1]);
    if (clipboard.set) clipboard.set(text);
    else clipboard.held = text;
    return true;
}

bool Driver::cmdWheel(const std::vector<std::string>& w) {
    auto x = w.size() == 4 ? driverwords::coordinate(w[1]) : std::nullopt;
    auto y = w.size() == 4 ? driverwords::coordinate(w[2]) : std::nullopt;
    auto steps = w.size() == 4 ? driverwords::parseNumber(w[3]) : std::nullopt;
    if (!x || !y || !steps || std::fabs(*steps) > driverwords::kMaxWheelSteps)
        return fail("wheel wants X Y STEPS (steps at most " + std::to_string(int(driverwords::kMaxWheelSteps)) + ")");
    app_.backend().wheel(*x, *y, float(*steps));
    return true;
}

}  // namespace bk
