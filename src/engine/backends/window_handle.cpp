#include "engine/backends/window_handle.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>

namespace bk {

std::string portalWindowHandle(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return {};
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        char text[32];
        std::snprintf(text, sizeof text, "x11:%lx", static_cast<unsigned long>(info.info.x11.window));
        return text;
    }
#endif
    // Wayland wants an exported xdg-foreign handle, which SDL 2 does not make.
    return {};
}

}  // namespace bk
