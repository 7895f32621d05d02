#pragma once
// Which keys of the keyboard and the media keys work the app.

#include <SDL.h>

#include <optional>

#include "engine/input.h"

namespace bk {

enum class KeyCommand { App, Escape, ToggleFullscreen };

struct MappedKey {
    KeyCommand command = KeyCommand::App;
    AppKey key = AppKey::PlayPause;  // for KeyCommand::App
};

// Space, Left/Right, Escape, F11 and the media keys; nothing for any other key.
std::optional<MappedKey> mapKey(SDL_Keycode key);

}  // namespace bk
