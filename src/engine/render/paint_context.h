#pragma once
// What the painters of one element share while a frame is drawn.

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/scene/element.h"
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
        clippedTo(r, draw);
    }
    template <class F>
    void clippedTo(const SDL_Rect& r, F&& draw) {
        SDL_Rect narrowed;
        if (!SDL_IntersectRect(&r, &clip, &narrowed)) return;
        SDL_RenderSetClipRect(target, &narrowed);
        draw();
        SDL_RenderSetClipRect(target, &clip);
    }
};

// Runs a painter's step with the context at an item's own scale, then puts the scale back.
class ScaledBy {
public:
    ScaledBy(PaintContext& ctx, float scale) : ctx_(ctx), saved_(ctx.scale) { ctx_.scale = scale; }
    ~ScaledBy() { ctx_.scale = saved_; }
    ScaledBy(const ScaledBy&) = delete;
    ScaledBy& operator=(const ScaledBy&) = delete;
    template <class F>
    auto run(F&& step) {
        return step();
    }

private:
    PaintContext& ctx_;
    float saved_;
};

// What the painters draw is a function of these whole-pixel cuts, so that a value that moves
// by less than a pixel leaves the picture (and the frame) as it was.

// How much of an image its fill shows: none, all, or up to a pixel edge (horizontal: the
// right edge; vertical: the top edge) or a step of the sweep (radial, `step` of `steps`).
struct FillCut {
    enum Kind { None, Whole, Part } kind = Whole;
    int edge = 0;
    int step = 0, steps = 1;
};
FillCut fillCut(const ImageFacet& image, const SDL_FRect& dst);
// Where an image's picture goes in its box (a picture that keeps its shape is centred).
SDL_FRect imageArea(PictureCache& pictures, const ImageFacet& image, const SDL_FRect& box);

// The x of a slider's value, on a whole pixel.
float sliderValueX(const SliderFacet& s, const SDL_FRect& box);

// The style a text facet is drawn in at that scale (a control's state tints it).
TextStyle labelStyle(const Element& e, float scale);

// The visible state of a control's own picture: darker while pressed, faded when unusable.
Color controlTint(const Element& e, Color base);

void paintImage(PaintContext& ctx, const Element& e, const SDL_FRect& box);
void paintText(PaintContext& ctx, const Element& e, const SDL_FRect& box);
void paintSlider(PaintContext& ctx, const Element& e, const SDL_FRect& box);
void paintInput(PaintContext& ctx, const Element& e, const SDL_FRect& box);
void paintChart(PaintContext& ctx, const Element& e, const SDL_FRect& box);

// A chart's bars in whole pixels: left, right and top of each, over a common bottom.
struct ChartBar {
    int left = 0, right = 0, top = 0;
};
struct ChartCut {
    int bottom = 0;
    std::vector<ChartBar> bars;
    std::vector<int> gridYs;
};
ChartCut chartCut(const ChartFacet& chart, const SDL_FRect& box);
// The keyboard's focus ring around the box, and how far it stands out of it (pixels).
void paintFocusRing(PaintContext& ctx, const SDL_FRect& box);
float focusRingMargin(float scale);

// A plain filled shape with rounded corners.
void paintShape(PaintContext& ctx, const SDL_FRect& box, float radius, Color color);

}  // namespace bk
