#pragma once
// Drawing of the element tree, shared by the window and by headless screenshots.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <SDL.h>

namespace bk {

class Scene;
class Resources;
struct DrawList;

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
    // Draws a layout computed already, all of it.
    void draw(const ui::CanvasLayout& layout);

    // What the layout paints; see DrawList.
    DrawList plan(const ui::CanvasLayout& layout, double time, const DrawList* previous);
    // Paints the list into the current target: everything when `areas` is empty, else only
    // inside those areas (what lies outside them stays as it was). Then lets go of the texts
    // of elements no longer in the list.
    void paint(const DrawList& list, const std::vector<SDL_Rect>& areas, double time);

    // Elements painted so far, and texts made.
    std::uint64_t itemsPainted() const;
    std::uint64_t textsMade() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Draws the scene into a PNG of w x h pixels without any window (software renderer).
bool renderSceneToPng(Scene& scene, const Resources& resources, int w, int h, const std::filesystem::path& file);

}  // namespace bk
