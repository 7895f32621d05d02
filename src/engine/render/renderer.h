#pragma once
// Drawing of the element tree, shared by the window and by headless screenshots.

#include <filesystem>
#include <memory>

struct SDL_Renderer;

namespace bk {

class Scene;
class Resources;

namespace ui {
class CanvasLayout;
}

class Renderer {
public:
    Renderer(SDL_Renderer* target, const Resources& resources);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Lays the scene out on a w x h pixel canvas (from the 1080 x 1920 reference) and draws it.
    void draw(Scene& scene, int w, int h);
    // Draws a layout computed already (the window shares it with pointer input).
    void draw(const ui::CanvasLayout& layout);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Draws the scene into a PNG of w x h pixels without any window (software renderer).
bool renderSceneToPng(Scene& scene, const Resources& resources, int w, int h, const std::filesystem::path& file);

}  // namespace bk
