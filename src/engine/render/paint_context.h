#pragma once
// What the painters of one element share while a frame is drawn.

#include <SDL.h>

#include <cmath>

#include "engine/element.h"
#include "engine/render/picture_cache.h"
#include "engine/render/text_painter.h"

namespace bk {

struct PaintContext {
    SDL_Renderer* target = nullptr;
    float scale = 1;  // pixels per layout unit
    TextPainter* text = nullptr;
    PictureCache* pictures = nullptr;
    SDL_Rect clip{};  // the clip in force, pixels
    double time = 0;  // frame clock, for the caret's blink
    SDL_Texture* corner = nullptr;  // see makeCornerTexture

    SDL_FRect pixels(float x, float y, float w, float h) const { return {x * scale, y * scale, w * scale, h * scale}; }
    // Narrows the clip for one drawing call; the previous clip is back afterwards.
    template <class F>
    void clipped(const SDL_FRect& area, F&& draw) {
        SDL_Rect r{int(std::floor(area.x)), int(std::floor(area.y)), 0, 0};
        r.w = int(std::ceil(area.x + area.w)) - r.x;
        r.h = int(std::ceil(area.y + area.h)) - r.y;
        SDL_Rect narrowed;
        if (!SDL_IntersectRect(&r, &clip, &narrowed)) return;
        SDL_RenderSetClipRect(target, &narrowed);
        draw();
        SDL_RenderSetClipRect(target, &clip);
    }
};

// The visible state of a control's own picture: darker while pressed, faded when unusable.
Color controlTint(const Element& e, Color base);

void paintImage(PaintContext& ctx, const Element& e, const SDL_FRect& box);
void paintText(PaintContext& ctx, const Element& e, const SDL_FRect& box);
void paintSlider(PaintContext& ctx, const Element& e, const SDL_FRect& box);
void paintInput(PaintContext& ctx, const Element& e, const SDL_FRect& box);

// A plain filled shape with rounded corners.
void paintShape(PaintContext& ctx, const SDL_FRect& box, float radius, Color color);

}  // namespace bk
