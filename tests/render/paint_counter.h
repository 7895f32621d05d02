#pragma once
// The window's repainter over a software canvas, hooked into an engine's drawing step the
// way the window backend hooks it, so that tests can count what frames paint.

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/scene/engine.h"
#include "engine/platform.h"
#include "engine/render/repainter.h"

namespace bk::test {

class PaintCounter {
public:
    PaintCounter(Engine& engine, int w = 540, int h = 960) : engine_(engine), w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        target_ = SDL_CreateSoftwareRenderer(surface_);
        repainter_ = std::make_unique<Repainter>(target_, engine.platform().resources);
        engine.draw = [this] { repainter_->update(engine_.scene(), w_, h_, engine_.time()); };
    }
    ~PaintCounter() {
        engine_.draw = nullptr;
        repainter_.reset();
        SDL_DestroyRenderer(target_);
        SDL_FreeSurface(surface_);
    }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    const RepaintCounts& counts() const { return repainter_->counts(); }
    std::uint64_t painted() const { return counts().painted; }
    Repainter& repainter() { return *repainter_; }
    void resize(int w, int h) { w_ = w, h_ = h; }

    // The kept picture as RGBA32 (the caller frees it).
    SDL_Surface* picture() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
        if (s && !repainter_->readPixels(s)) {
            SDL_FreeSurface(s);
            return nullptr;
        }
        return s;
    }

private:
    Engine& engine_;
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<Repainter> repainter_;
};

}  // namespace bk::test
