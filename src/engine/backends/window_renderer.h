#pragma once
// The SDL renderer of the window: the accelerated one where a graphics card draws OpenGL,
// else SDL's software renderer.

struct SDL_Renderer;
struct SDL_Window;

namespace bk {

// Null when no renderer at all can be made for the window.
SDL_Renderer* makeWindowRenderer(SDL_Window* window);

}  // namespace bk
