#pragma once
// How the desktop portals name our window ("x11:<hex XID>"), so a dialog they open (the file
// chooser) stays above it and goes with it. Empty where there is no such name: then the
// dialog opens on its own.

#include <string>

struct SDL_Window;

namespace bk {

std::string portalWindowHandle(SDL_Window* window);

}  // namespace bk
