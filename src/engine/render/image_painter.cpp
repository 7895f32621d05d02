/*
 * Paints image facets and plain rounded boxes through SDL. The tint and the area are settled
 * first, then the fill is turned into a cut that decides whether the image is skipped, drawn
 * whole, drawn whole under a narrower clip, or drawn as a fan for a radial fill. Without a texture
 * the same path ends in a plain shape. Colour and alpha modulation stay set on shared textures, so
 * they are set anew before each copy.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/paint_context.h"
#include "engine/render/shapes.h"

namespace bk {

namespace {

SDL_Color sdl(Color c) { return {c.r, c.g, c.b, c.a}; }

// Adding 0.5 before the cut to an integer rounds to the nearest value: 255 at 0.78 is 198.9 and
// gives 199.
std::uint8_t scaled(std::uint8_t v, float f) { return std::uint8_t(std::clamp(float(v) * f + 0.5f, 0.0f, 255.0f)); }

// The largest box of the texture's shape inside `box`, centred.
SDL_FRect fitted(SDL_Texture* texture, const SDL_FRect& box) {
    // Both stay 0 when the query fails, and the box is then returned unchanged. A 200 x 100
    // texture in a 100 x 100 box gets s = 0.5 and is drawn 100 x 50, 25 pixels down.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0 || box.w <= 0 || box.h <= 0) return box;
    float s = std::min(box.w / float(tw), box.h / float(th));
    float w = tw * s, h = th * s;
    return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

}  // namespace

SDL_FRect imageArea(PictureCache& pictures, const ImageFacet& image, const SDL_FRect& box) {
    if (!image.preserveAspect || image.picture.empty()) return box;
    // Asking for the area loads the picture if needed and marks it as used in this frame.
    SDL_Texture* texture = pictures.get(image.picture);
    return texture ? fitted(texture, box) : box;
}

FillCut fillCut(const ImageFacet& image, const SDL_FRect& dst) {
    float fill = std::clamp(image.fill, 0.0f, 1.0f);
    FillCut cut;
    if (fill <= 0) cut.kind = FillCut::None;
    // At 1 and above the cut keeps its default kind, Whole.
    if (fill <= 0 || fill >= 1) return cut;
    cut.kind = FillCut::Part;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            // With x 10, width 100 and fill 0.125 the edge falls at 22.5 and is rounded up to 23,
            // so a partly filled column still shows.
            cut.edge = int(std::ceil(dst.x + dst.w * fill));
            break;
        case FillMethod::Vertical:  // fills from the bottom up
            // With y 10, height 100 and fill 0.25 the top edge is 85, leaving rows 85 to 109.
            cut.edge = int(std::floor(dst.y + dst.h * (1 - fill)));
            break;
        case FillMethod::Radial:  // a step is about a pixel of the outline
            // A 100 x 100 box has 400 steps: a fill of 0.25 is step 100, while 0.001 rounds to
            // step 0 and shows nothing.
            cut.steps = std::clamp(int(2 * (dst.w + dst.h)), 8, 16384);
            cut.step = int(std::lround(fill * float(cut.steps)));
            if (cut.step == 0) cut.kind = FillCut::None;
            break;
    }
    return cut;
}

Color controlTint(const Element& e, Color base) {
    if (!e.button) return base;
    // Tested before pressed, so a control in both states looks unusable. An alpha of 255 becomes
    // 128.
    if (!e.button->interactable) return {scaled(base.r, 0.78f), scaled(base.g, 0.78f), scaled(base.b, 0.78f), scaled(base.a, 0.5f)};
    if (e.button->pressed) return {scaled(base.r, 0.78f), scaled(base.g, 0.78f), scaled(base.b, 0.78f), base.a};
    return base;
}

// Rounded boxes: three bands of plain rectangles and four soft corners, on whole pixels so
// that the pieces meet without seams or overlaps.
void paintShape(PaintContext& ctx, const SDL_FRect& box, float radius, Color color) {
    if (color.a == 0 || box.w <= 0 || box.h <= 0) return;
    // Edges are rounded rather than sizes, so neighbours meet: a box from 10.4 to 15.6 ends at 16,
    // where one starting at 15.6 begins.
    int left = int(std::lround(box.x)), top = int(std::lround(box.y));
    int right = int(std::lround(box.x + box.w)), bottom = int(std::lround(box.y + box.h));
    // At most half the shorter side, so no band gets a negative size. A 20 x 6 box with radius 5
    // gets r = 3, and its two side bands are empty.
    int r = std::min({int(std::lround(radius)), (right - left) / 2, (bottom - top) / 2});
    SDL_SetRenderDrawColor(ctx.target, color.r, color.g, color.b, color.a);
    // Opaque boxes need no blending, which software drawing does slowly.
    SDL_SetRenderDrawBlendMode(ctx.target, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (r < 1 || !ctx.corner) {
        SDL_Rect whole{left, top, right - left, bottom - top};
        SDL_RenderFillRect(ctx.target, &whole);
        SDL_SetRenderDrawBlendMode(ctx.target, SDL_BLENDMODE_BLEND);
        return;
    }
    // The middle band has the full height; the side bands leave r rows free at the top and bottom
    // for the corners.
    SDL_Rect bands[3] = {{left + r, top, right - left - 2 * r, bottom - top},
                         {left, top + r, r, bottom - top - 2 * r},
                         {right - r, top + r, r, bottom - top - 2 * r}};
    for (const SDL_Rect& band : bands) {
        // An empty band would still come out as a line.
        if (band.w > 0 && band.h > 0) SDL_RenderFillRect(ctx.target, &band);
    }
    SDL_SetRenderDrawBlendMode(ctx.target, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(ctx.corner, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(ctx.corner, color.a);
    struct Corner {
        int x, y;
        int flip;
    };
    // One texture serves all four corners: unflipped it is the top left one, and the others mirror
    // it.
    const Corner corners[4] = {{left, top, SDL_FLIP_NONE},
                               {right - r, top, SDL_FLIP_HORIZONTAL},
                               {left, bottom - r, SDL_FLIP_VERTICAL},
                               {right - r, bottom - r, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL}};
    for (const Corner& c : corners) {
        SDL_Rect dst{c.x, c.y, r, r};
        SDL_RenderCopyEx(ctx.target, ctx.corner, nullptr, &dst, 0, nullptr, SDL_RendererFlip(c.flip));
    }
}

void paintImage(PaintContext& ctx, const Element& e, const SDL_FRect& box) {
    const ImageFacet& image = *e.image;
    Color color = controlTint(e, image.color);
    // A fully transparent image returns before its picture is asked for, so nothing is loaded for
    // it.
    if (color.a == 0) return;
    SDL_Texture* texture = image.picture.empty() ? nullptr : ctx.pictures->get(image.picture);
    SDL_FRect dst = imageArea(*ctx.pictures, image, box);
    float radius = std::max(0.0f, image.cornerRadius * ctx.scale);
    // Draws the complete image by the first way that works: plain shape, exact-size copy, textured
    // fan for rounded corners, stretched texture. The partial fills reuse it under a clip, so a
    // cut never squeezes the picture.
    auto whole = [&] {
        if (!texture) return paintShape(ctx, dst, radius, color);
        SDL_Rect exact{int(std::lround(dst.x)), int(std::lround(dst.y)), int(std::lround(dst.w)), int(std::lround(dst.h))};
        // The copy has its corners cut already, so it needs no outline. It is null for sizes the
        // cache refuses, and the texture is then scaled while drawing.
        if (SDL_Texture* copy = ctx.pictures->sized(image.picture, exact.w, exact.h, int(std::lround(radius)))) {
            SDL_SetTextureColorMod(copy, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(copy, color.a);
            SDL_RenderCopy(ctx.target, copy, nullptr, &exact);
            return;
        }
        if (radius >= 0.5f) {
            // A picture with rounded corners: drawn as the rounded shape, textured.
            Point centre{dst.x + dst.w / 2, dst.y + dst.h / 2};
            return fillFan(ctx.target, texture, centre, roundedOutline(dst, radius), true, dst, sdl(color));
        }
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyF(ctx.target, texture, nullptr, &dst);
    };
    FillCut cut = fillCut(image, dst);
    if (cut.kind == FillCut::None) return;
    if (cut.kind == FillCut::Whole) return whole();
    // Rounded outwards so that partly covered edge pixels stay inside the clip: x 10.4 with width
    // 20.2 spans 10 to 31.
    SDL_Rect outer{int(std::floor(dst.x)), int(std::floor(dst.y)), 0, 0};
    outer.w = int(std::ceil(dst.x + dst.w)) - outer.x;
    outer.h = int(std::ceil(dst.y + dst.h)) - outer.y;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            ctx.clippedTo({outer.x, outer.y, cut.edge - outer.x, outer.h}, whole);
            break;
        case FillMethod::Vertical:
            ctx.clippedTo({outer.x, cut.edge, outer.w, outer.y + outer.h - cut.edge}, whole);
            break;
        case FillMethod::Radial: {  // clockwise from 12 o'clock
            Point centre{dst.x + dst.w / 2, dst.y + dst.h / 2};
            // Taken from the rounded step and not from the fill itself, so the sweep changes only
            // when the step does.
            float fraction = float(cut.step) / float(cut.steps);
            std::vector<Point> part = radialPart(roundedOutline(dst, radius), centre, fraction);
            fillFan(ctx.target, texture, centre, part, false, dst, sdl(color));
            break;
        }
    }
}

}  // namespace bk
