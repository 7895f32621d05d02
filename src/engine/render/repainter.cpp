/*
 * Keeps the picture of a scene in a render-target texture and repaints the parts that changed.
 * update() compares a stamp of the scene with the last one; if it differs, it plans a new list,
 * compares that with the kept list and paints the damaged areas, after which show() copies the
 * picture to the window. The stamp and the list describe what the texture holds, so they are reset
 * together whenever it is replaced. Without render targets each paint goes straight to the
 * renderer's own target and covers everything.
 */
#include "engine/render/repainter.h"

#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hasher.h"
#include "engine/ui/tree_stamp.h"

namespace bk {

Repainter::Repainter(SDL_Renderer* target, const Resources& resources)
    : target_(target), renderer_(target, resources), targetsSupported_(SDL_RenderTargetSupported(target)) {}

Repainter::~Repainter() {
    if (canvas_) SDL_DestroyTexture(canvas_);
}

void Repainter::invalidate() {
    stamp_.reset();
    list_.reset();
}

bool Repainter::ensureCanvas(int w, int h) {
    if (!targetsSupported_) return false;
    if (canvas_ && canvasW_ == w && canvasH_ == h) return true;
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    canvasW_ = w;
    canvasH_ = h;
    // The new texture does not hold the old picture, so the kept list must not be compared against
    // it.
    invalidate();
    if (!canvas_) {
        // Painting straight into the window still works, only never in part.
        Log::warning(std::string("No picture kept between frames: ") + SDL_GetError());
        // Not tried again, so a failure costs one attempt and one warning.
        targetsSupported_ = false;
        return false;
    }
    // Copied as it is: what the painters blended is already in its pixels.
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    return true;
}

std::uint64_t Repainter::stampOf(Scene* scene, int w, int h, double time) const {
    ui::Hasher stamp;
    // The scene's address is part of the stamp, so a switch between two scenes of equal size and
    // content is still noticed.
    stamp.add(w).add(h).add(static_cast<const void*>(scene));
    if (scene) {
        ui::CanvasMetrics m = ui::canvasMetrics(scene, w, h);
        stamp.add(m.scale).add(m.cellZoom).add(ui::treeStamp(scene->root(), time));
    }
    return stamp.value();
}

bool Repainter::update(Scene* scene, int w, int h, double time) {
    ++counts_.frames;
    bool kept = ensureCanvas(w, h);
    std::uint64_t stamp = stampOf(scene, w, h, time);
    if (stamp_ == stamp && list_) return false;
    ++counts_.planned;
    DrawList next;
    if (scene) {
        layout_.compute(*scene, w, h);
        next = renderer_.plan(layout_, time, list_ ? &*list_ : nullptr);
        // Laying out writes the sizes of groups that fit their content: stamp what is now.
        stamp = stampOf(scene, w, h, time);
    } else {
        next.width = w;
        next.height = h;
    }
    stamp_ = stamp;
    std::vector<SDL_Rect> areas = list_ ? next.damageSince(*list_) : std::vector<SDL_Rect>{};
    if (list_ && areas.empty()) {
        // Nothing visible changed, yet the new list and stamp are kept, so an unchanged next frame
        // ends at the stamp check.
        list_ = std::move(next);
        return false;
    }
    // Without a kept picture the window is painted whole each time.
    bool full = !list_ || !kept ||
                (areas.size() == 1 && areas[0].x <= 0 && areas[0].y <= 0 && areas[0].w >= w && areas[0].h >= h);
    // An empty list of areas means everything to paint(). A single area of 1080 x 1920 at the
    // origin of a canvas that size ends up here as well.
    if (full) areas.clear();
    // Painting goes to the kept texture; setting null afterwards gives the renderer its own target
    // back.
    if (kept) SDL_SetRenderTarget(target_, canvas_);
    renderer_.paint(next, areas, time);
    if (kept) SDL_SetRenderTarget(target_, nullptr);
    list_ = std::move(next);
    ++counts_.painted;
    if (full) ++counts_.fullPaints;
    return true;
}

void Repainter::show() {
    if (!canvas_) return;
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_RenderCopy(target_, canvas_, nullptr, nullptr);
}

// The surface must be as large as the picture, since the whole target is read into it.
bool Repainter::readPixels(SDL_Surface* rgba) {
    if (canvas_) SDL_SetRenderTarget(target_, canvas_);
    bool ok = SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch) == 0;
    if (canvas_) SDL_SetRenderTarget(target_, nullptr);
    return ok;
}

}  // namespace bk
