#pragma once
// What a frame paints, element by element: for each visible element that paints something,
// its box and clip in pixels, the pixels it may touch, and a key of everything its painters
// read. Two lists with equal keys paint equal pixels; where keys differ, the pixels to paint
// again are the old and the new bounds of those elements.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace bk {

class Element;
struct PaintContext;

namespace ui {
class CanvasLayout;
}

struct DrawItem {
    const Element* element = nullptr;
    SDL_FRect box{};   // pixels
    SDL_Rect clip{};   // pixels; what of it may show
    SDL_Rect bounds{};  // pixels it may paint, inside the clip
    std::uint64_t look = 0;
    float scale = 1;   // pixels per unit of its own sizes (text, corners)
};

struct DrawList {
    int width = 0, height = 0;  // pixels
    float scale = 1;  // pixels per layout unit
    std::vector<DrawItem> items;  // in painting order

    // Builds the list from a layout. Everything under the last opaque plain element that
    // covers the whole canvas is left out: it cannot show. Bounds of items whose key is
    // the same as in `previous` at the same place are taken from there.
    static DrawList plan(const ui::CanvasLayout& layout, PaintContext& ctx, const DrawList* previous);

    // The areas that differ from `before` (pixels, merged into a few rectangles); one
    // covering everything when the lists are not of the same elements in the same order.
    std::vector<SDL_Rect> damageSince(const DrawList& before) const;
};

}  // namespace bk
