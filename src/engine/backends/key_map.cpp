/*
 * Translates SDL key codes into commands by a single switch that keeps no state; modifiers are not
 * seen here, so the caller must sort out key combinations first.
 */
#include "engine/backends/key_map.h"


namespace bk {

std::optional<MappedKey> mapKey(SDL_Keycode key) {
    auto app = [](AppKey k) { return MappedKey{KeyCommand::App, k}; };
    switch (key) {
        case SDLK_SPACE: case SDLK_AUDIOPLAY: return app(AppKey::PlayPause);
        case SDLK_AUDIOSTOP: return app(AppKey::Pause);
        case SDLK_AUDIONEXT: return app(AppKey::Next);
        case SDLK_AUDIOPREV: return app(AppKey::Previous);
        case SDLK_RIGHT: case SDLK_AUDIOFASTFORWARD: return app(AppKey::SeekForward);
        case SDLK_LEFT: case SDLK_AUDIOREWIND: return app(AppKey::SeekBackward);
        // PlayPause only fills the field, which has meaning for App commands alone.
        case SDLK_ESCAPE: case SDLK_AC_BACK: return MappedKey{KeyCommand::Escape, AppKey::PlayPause};
        case SDLK_F11: return MappedKey{KeyCommand::ToggleFullscreen, AppKey::PlayPause};
        default: return std::nullopt;
    }
}

}  // namespace bk
