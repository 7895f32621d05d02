// The driver's `key NAME`: a key press by its SDL name ("Space", "Escape", "Left", "F11",
// "AudioNext" …), through the window's event queue or, headless, the same key handling.
#include <SDL.h>

#include "app/app.h"
#include "app/driver.h"

namespace bk {

bool Driver::cmdKey(const std::vector<std::string>& w) {
    if (w.size() != 2) return fail("key wants a key name, e.g. key Space");
    SDL_Keycode code = SDL_GetKeyFromName(w[1].c_str());
    if (code == SDLK_UNKNOWN) return fail("unknown key \"" + w[1] + "\"");
    app_.backend().pressKey(app_.engine(), code);
    return true;
}

}  // namespace bk
