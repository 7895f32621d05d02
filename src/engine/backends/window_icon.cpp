#include "engine/backends/window_icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/log.h"
#include "window_icon_svg.h"  // generated from packaging/bajkolin.svg

namespace bk {

namespace {
constexpr int kIconPixels = 128;
}

void setWindowIcon(SDL_Window* window) {
    SDL_RWops* svg = SDL_RWFromConstMem(kAppIconSvg, int(std::strlen(kAppIconSvg)));
    SDL_Surface* icon = svg ? IMG_LoadSizedSVG_RW(svg, kIconPixels, kIconPixels) : nullptr;
    if (svg) SDL_RWclose(svg);
    if (!icon) {
        Log::warning(std::string("The window keeps the desktop's icon: ") + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace bk
