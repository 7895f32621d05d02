#pragma once
// The window's picture of the scene, kept between frames and brought up to date only where
// something visible changed. Each frame costs one stamp of the tree (ui/tree_stamp.h) when
// nothing changed; a changed stamp lays the scene out and plans the drawing, and only the
// elements whose look changed are painted again, inside the areas they cover. A frame whose
// changes move nothing by a whole pixel paints nothing.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_layout.h"

namespace bk {

class Scene;
class Resources;

struct RepaintCounts {
    std::uint64_t frames = 0;      // update calls
    std::uint64_t planned = 0;     // frames whose stamp changed: laid out and planned
    std::uint64_t painted = 0;     // frames that painted anything
    std::uint64_t fullPaints = 0;  // of those, the ones that painted everything
};

class Repainter {
public:
    Repainter(SDL_Renderer* target, const Resources& resources);
    ~Repainter();
    Repainter(const Repainter&) = delete;
    Repainter& operator=(const Repainter&) = delete;

    // Brings the picture up to date with the scene on a w x h pixel canvas; true when it
    // changed (and so wants showing).
    bool update(Scene* scene, int w, int h, double time);
    // Everything is painted again at the next update (the picture was lost).
    void invalidate();
    // Copies the picture to the renderer's own target (the window).
    void show();
    // Whether the picture outlives a present; without render targets every present needs a
    // fresh paint straight into the window.
    bool keepsPicture() const { return canvas_ != nullptr; }
    // The picture's pixels as RGBA32 into a surface of its size.
    bool readPixels(SDL_Surface* rgba);

    const RepaintCounts& counts() const { return counts_; }
    Renderer& renderer() { return renderer_; }

private:
    bool ensureCanvas(int w, int h);
    std::uint64_t stampOf(Scene* scene, int w, int h, double time) const;

    SDL_Renderer* target_;
    Renderer renderer_;
    bool targetsSupported_;
    SDL_Texture* canvas_ = nullptr;
    int canvasW_ = 0, canvasH_ = 0;
    std::optional<std::uint64_t> stamp_;
    std::optional<DrawList> list_;
    ui::CanvasLayout layout_;
    RepaintCounts counts_;
};

}  // namespace bk
