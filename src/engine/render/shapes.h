#pragma once
// Filled shapes as triangle fans for SDL_RenderGeometry: rectangles with rounded corners,
// and the pie-shaped part of a shape that a radial fill shows.

#include <SDL.h>

#include <vector>

namespace bk {

struct Point {
    float x = 0, y = 0;
};

// The outline of the rectangle with corners of that radius (pixels), clockwise, starting at
// the middle of the top edge. The radius is limited to half the shorter side.
std::vector<Point> roundedOutline(const SDL_FRect& r, float radius);

// The part of a convex outline (as roundedOutline gives) swept clockwise from 12 o'clock
// around its centre up to fraction * 360 degrees, as an open fan around the centre.
std::vector<Point> radialPart(const std::vector<Point>& outline, Point centre, float fraction);

// Fills the fan of `points` around `centre` (closed when `closed`). With a texture, its
// coordinates come from where each point lies in `uvBox`.
void fillFan(SDL_Renderer* r, SDL_Texture* texture, Point centre, const std::vector<Point>& points, bool closed,
             const SDL_FRect& uvBox, SDL_Color color);

// A white quarter disc with soft edges, for the corners of rounded boxes: it covers the
// top-left corner; flipped, the other three.
SDL_Texture* makeCornerTexture(SDL_Renderer* r);

}  // namespace bk
