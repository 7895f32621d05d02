#include "engine/backends/window_renderer.h"

#include <SDL.h>

#include <string>

#include "engine/log.h"

namespace bk {

namespace {

// OpenGL that the CPU draws (Mesa's llvmpipe and kin: a virtual display, or no driver for
// the graphics card) costs several times what SDL's own software renderer does for the same
// pictures, in threads of its own.
bool drawsGlOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return false;
    if (!SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    std::string n = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (n.find(soft) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

SDL_Renderer* makeWindowRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer && drawsGlOnTheCpu(renderer)) {
        SDL_DestroyRenderer(renderer);
        // The window's own pixels, not a GL texture standing in for them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer) Log::info("OpenGL is drawn by the CPU here; drawing with SDL's software renderer");
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

}  // namespace bk
