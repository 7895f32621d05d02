// Placeholder until the real renderer lands: draws plain boxes only.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/element.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"

namespace bk {

// Holds borrowed handles only and frees nothing, so it may outlive the SDL renderer, as it briefly
// does in renderSceneToPng.
struct Renderer::Impl {
    SDL_Renderer* target;
    Resources& resources;
};

Renderer::Renderer(SDL_Renderer* target, Resources& resources) : impl_(new Impl{target, resources}) {}
Renderer::~Renderer() = default;

namespace {
// Paints the parent before its children, so children lie on top. Offsets add up in layout units
// and are scaled last: a child at 20 in a parent at 100 lands at pixel 60 when sx is 0.5.
void drawElement(SDL_Renderer* r, Element& e, float ox, float oy, float sx, float sy) {
    // An inactive element hides its whole subtree.
    if (!e.activeSelf()) return;
    float x = ox, y = oy;
    if (e.rect) {
        x += e.rect->x;
        y += e.rect->y;
        if (e.image) {
            SDL_SetRenderDrawColor(r, e.image->color.r, e.image->color.g, e.image->color.b, e.image->color.a);
            SDL_FRect box{x * sx, y * sy, e.rect->w * sx, e.rect->h * sy};
            SDL_RenderFillRectF(r, &box);
        }
    }
    // An element without a rect still passes its parent's origin on to its children.
    for (std::size_t i = 0; i < e.childCount(); ++i) drawElement(r, *e.child(i), x, y, sx, sy);
}
}  // namespace

void Renderer::draw(Scene& scene, int w, int h) {
    SDL_SetRenderDrawColor(impl_->target, 250, 246, 238, 255);
    SDL_RenderClear(impl_->target);
    // The two axes scale separately, so a canvas of another shape stretches the scene.
    drawElement(impl_->target, scene.root(), 0, 0, w / 1080.0f, h / 1920.0f);
}

bool renderSceneToPng(Scene& scene, Resources& resources, int w, int h, const std::filesystem::path& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    bool ok = false;
    if (r) {
        Renderer renderer(r, resources);
        renderer.draw(scene, w, h);
        // Flushes queued drawing into the surface before it is saved.
        SDL_RenderPresent(r);
        ok = IMG_SavePNG(surface, file.c_str()) == 0;
        SDL_DestroyRenderer(r);
    }
    SDL_FreeSurface(surface);
    if (!ok) Log::error("Cannot write screenshot " + file.string());
    return ok;
}

}  // namespace bk
