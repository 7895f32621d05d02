#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/render/paint_context.h"
#include "engine/render/shapes.h"
#include "engine/scene.h"
#include "engine/ui/canvas_layout.h"

namespace bk {

namespace {
constexpr Color kBackdrop{250, 246, 238, 255};

SDL_Rect pixelClip(const ui::Box& b, float scale) {
    SDL_Rect r{int(std::floor(b.x * scale)), int(std::floor(b.y * scale)), 0, 0};
    r.w = std::max(0, int(std::ceil(b.right() * scale)) - r.x);
    r.h = std::max(0, int(std::ceil(b.bottom() * scale)) - r.y);
    return r;
}
}  // namespace

struct Renderer::Impl {
    Impl(SDL_Renderer* t, const Resources& resources) : target(t), text(t, fonts), pictures(t, resources) {}
    ~Impl() {
        if (corner) SDL_DestroyTexture(corner);
    }

    void draw(const ui::CanvasLayout& layout) {
        if (!corner) corner = makeCornerTexture(target);
        PaintContext ctx{target, layout.metrics().scale, &text, &pictures, {}, 0, corner};
        if (Engine* e = Engine::tryCurrent()) ctx.time = e->time();
        SDL_RenderSetClipRect(target, nullptr);
        SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(target, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
        SDL_RenderClear(target);
        bool first = true;
        for (const ui::LayoutNode& node : layout.nodes()) {
            SDL_Rect clip = pixelClip(node.clip, ctx.scale);
            // Off-screen and scrolled-away elements cost nothing more.
            if (node.box.intersect(node.clip).empty()) continue;
            if (first || !SDL_RectEquals(&clip, &ctx.clip)) {
                ctx.clip = clip;
                SDL_RenderSetClipRect(target, &clip);
                first = false;
            }
            paintNode(ctx, *node.element, node.box);
        }
        SDL_RenderSetClipRect(target, nullptr);
        text.endFrame();
        pictures.endFrame();
    }

    static void paintNode(PaintContext& ctx, const Element& e, const ui::Box& b) {
        if (!e.image && !e.text && !e.slider && !e.input) return;
        SDL_FRect box = ctx.pixels(b.x, b.y, b.w, b.h);
        if (e.image) paintImage(ctx, e, box);
        if (e.slider) paintSlider(ctx, e, box);
        if (e.input) paintInput(ctx, e, box);
        else if (e.text) paintText(ctx, e, box);
    }

    SDL_Renderer* target;
    FontLibrary fonts;
    TextPainter text;
    PictureCache pictures;
    SDL_Texture* corner = nullptr;
};

Renderer::Renderer(SDL_Renderer* target, const Resources& resources) : impl_(new Impl(target, resources)) {}
Renderer::~Renderer() = default;

void Renderer::draw(Scene& scene, int w, int h) {
    ui::CanvasLayout layout;
    layout.compute(scene, w, h);
    draw(layout);
}

void Renderer::draw(const ui::CanvasLayout& layout) { impl_->draw(layout); }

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
            Renderer renderer(r, resources);
            renderer.draw(scene, w, h);
        }
        SDL_RenderPresent(r);
        ok = IMG_SavePNG(surface, file.c_str()) == 0;
        SDL_DestroyRenderer(r);
    }
    SDL_FreeSurface(surface);
    if (!ok) Log::error("Cannot write screenshot " + file.string() + ": " + SDL_GetError());
    return ok;
}

}  // namespace bk
