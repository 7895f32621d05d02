/*
 * Draws a scene in two steps: a layout becomes a list of items, and the list is painted into the
 * current render target, whole or inside given areas. draw() does both steps, while a caller that
 * keeps its previous list can use plan() and paint() itself. Fonts, texts and pictures live in
 * Impl and serve later frames, and each paint ends by ageing the text and picture caches.
 * renderSceneToPng() takes the same path with a software renderer and saves the result.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/render/draw_list.h"
#include "engine/render/paint_context.h"
#include "engine/render/shapes.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_layout.h"

namespace bk {

namespace {
constexpr Color kBackdrop{250, 246, 238, 255};

// Without a current engine the time is 0, so a scene can be drawn with no engine running.
double frameTime() {
    Engine* e = Engine::tryCurrent();
    return e ? e->time() : 0;
}
}  // namespace

struct Renderer::Impl {
    Impl(SDL_Renderer* t, const Resources& resources) : target(t), text(t, fonts), pictures(t, resources) {}
    ~Impl() {
        if (corner) SDL_DestroyTexture(corner);
    }

    PaintContext context(float scale, double time) {
        // Made at the first use and then shared by every context; the destructor frees it.
        if (!corner) corner = makeCornerTexture(target);
        return PaintContext{target, scale, &text, &pictures, {}, time, corner};
    }

    void paint(const DrawList& list, const std::vector<SDL_Rect>& areas, double time) {
        PaintContext ctx = context(list.scale, time);
        SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(target, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
        if (areas.empty()) {
            SDL_RenderSetClipRect(target, nullptr);
            SDL_RenderClear(target);
            paintArea(ctx, list, nullptr);
        }
        for (const SDL_Rect& area : areas) {
            SDL_RenderSetClipRect(target, &area);
            // Filled without blending, the backdrop replaces what the area held. The items then
            // blend over a fresh ground, so translucent ones do not build up over their own
            // earlier paint, even where two areas overlap.
            SDL_SetRenderDrawColor(target, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
            SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(target, &area);
            SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
            paintArea(ctx, list, &area);
        }
        SDL_RenderSetClipRect(target, nullptr);
        // Runs after the last area, because sweep() drops each text not touched since the previous
        // sweep. Between two areas it would drop texts that the next one still needs.
        text.sweep();
        pictures.endFrame();
    }

    // Paints the items that touch the area (all of them without one), clipped to it.
    void paintArea(PaintContext& ctx, const DrawList& list, const SDL_Rect* area) {
        bool first = true;
        for (const DrawItem& item : list.items) {
            SDL_Rect clip = item.clip;
            // The second test also narrows the clip to the area: a clip 200 wide at x 0 and an
            // area 100 wide at x 150 leave 50 pixels at x 150. An empty overlap skips the item.
            if (area && (!SDL_HasIntersection(&item.bounds, area) || !SDL_IntersectRect(&item.clip, area, &clip))) continue;
            // The clip is set again only when it changes. `first` forces it once per area, since
            // ctx.clip may still hold an equal rectangle from the area before while the renderer's
            // own clip has been reset.
            if (first || !SDL_RectEquals(&clip, &ctx.clip)) {
                ctx.clip = clip;
                SDL_RenderSetClipRect(target, &clip);
                first = false;
            }
            ScaledBy(ctx, item.scale).run([&] { paintItem(ctx, *item.element, item.box); });
            ++painted;
        }
    }

    // The order is the stacking order, with the focus ring on top. An element with both an input
    // and a text is painted as an input.
    static void paintItem(PaintContext& ctx, const Element& e, const SDL_FRect& box) {
        if (e.image) paintImage(ctx, e, box);
        if (e.slider) paintSlider(ctx, e, box);
        if (e.chart) paintChart(ctx, e, box);
        if (e.input) paintInput(ctx, e, box);
        else if (e.text) paintText(ctx, e, box);
        if (e.focusRing) paintFocusRing(ctx, box);
    }

    SDL_Renderer* target;
    // Declared before `text`, which keeps a reference to it, so the fonts are built first and
    // destroyed last.
    FontLibrary fonts;
    TextPainter text;
    PictureCache pictures;
    SDL_Texture* corner = nullptr;
    std::uint64_t painted = 0;
};

Renderer::Renderer(SDL_Renderer* target, const Resources& resources) : impl_(new Impl(target, resources)) {}
Renderer::~Renderer() = default;

void Renderer::draw(Scene& scene, int w, int h) {
    ui::CanvasLayout layout;
    layout.compute(scene, w, h);
    draw(layout);
}

void Renderer::draw(const ui::CanvasLayout& layout) {
    // Read once, so that planning and painting see the same moment.
    double time = frameTime();
    paint(plan(layout, time, nullptr), {}, time);
}

DrawList Renderer::plan(const ui::CanvasLayout& layout, double time, const DrawList* previous) {
    PaintContext ctx = impl_->context(layout.metrics().scale, time);
    return DrawList::plan(layout, ctx, previous);
}

void Renderer::paint(const DrawList& list, const std::vector<SDL_Rect>& areas, double time) {
    impl_->paint(list, areas, time);
}

std::uint64_t Renderer::itemsPainted() const { return impl_->painted; }
std::uint64_t Renderer::textsMade() const { return impl_->text.made(); }

bool renderSceneToPng(Scene& scene, const Resources& resources, int w, int h, const std::filesystem::path& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::error(std::string("Cannot make a picture for the screenshot: ") + SDL_GetError());
        return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    bool ok = false;
    if (r) {
        {
            // The inner block ends the Renderer, and with it its textures, before
            // SDL_DestroyRenderer() below.
            Renderer renderer(r, resources);
            renderer.draw(scene, w, h);
        }
        // SDL may queue drawing commands; presenting carries them out, so the surface is complete
        // before it is saved.
        SDL_RenderPresent(r);
        ok = IMG_SavePNG(surface, file.c_str()) == 0;
        SDL_DestroyRenderer(r);
    }
    // The software renderer draws directly into the surface, so the surface is freed after it.
    SDL_FreeSurface(surface);
    if (!ok) Log::error("Cannot write screenshot " + file.string() + ": " + SDL_GetError());
    return ok;
}

}  // namespace bk
