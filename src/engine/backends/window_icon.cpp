/*
 * Decodes the built-in PNG into a surface and gives it to SDL as the window's icon, all within one
 * call.
 */
#include "engine/backends/window_icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/log.h"
#include "window_icon_png.h"  // generated from packaging/bajkolin.svg

namespace bk {

void setWindowIcon(SDL_Window* window) {
    SDL_RWops* png = SDL_RWFromConstMem(kAppIconPng, int(sizeof kAppIconPng));
    SDL_Surface* icon = png ? IMG_LoadPNG_RW(png) : nullptr;
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not decoding worked.
    if (png) SDL_RWclose(png);
    if (!icon) {
        Log::warning(std::string("The window keeps the desktop's icon: ") + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace bk
