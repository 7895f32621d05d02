#pragma once
// Drawing of the element tree, shared by the window and by headless screenshots.

#include <filesystem>
#include <memory>

struct SDL_Renderer;

namespace bk {

class Scene;
class Resources;

class Renderer {
public:
    Renderer(SDL_Renderer* target, Resources& resources);
    ~Renderer();
    // Draws the scene scaled from the 1080 x 1920 reference canvas to w x h pixels.
    void draw(Scene& scene, int w, int h);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Draws the scene into a PNG of w x h pixels without any window (software renderer).
bool renderSceneToPng(Scene& scene, Resources& resources, int w, int h,
                      const std::filesystem::path& file);

}  // namespace bk
