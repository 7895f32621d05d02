#pragma once
// The window's own icon (what the window manager shows in its title bar and task list,
// _NET_WM_ICON on X11): the app's SVG icon, built into the program, drawn at 128 px.

struct SDL_Window;

namespace bk {

// Logs and leaves the desktop's default icon when the picture cannot be drawn.
void setWindowIcon(SDL_Window* window);

}  // namespace bk
