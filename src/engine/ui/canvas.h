#pragma once
// How layout units map to pixels: the reference canvas is scaled to the screen by the scene's
// CanvasScaler (match 0 = by width, 1 = by height, in between a logarithmic blend).

namespace bk {
class Scene;
}

namespace bk::ui {

struct CanvasMetrics {
    float scale = 1;              // pixels per layout unit
    float width = 1080;           // the canvas in layout units
    float height = 1920;
    int pixelWidth = 1080, pixelHeight = 1920;
    // Width of the centred column that freely placed elements keep; 0 for none.
    float columnWidth = 0;
    // Grids that fit their cells take cells this much wider (so their tiles, texts and all, are
    // drawn larger): on a screen matched by its height whose layout units are smaller than
    // `tileUnitsPerInch` asks, so that it reads as a phone held closer does.
    float cellZoom = 1;
};

// Without a CanvasScaler in the scene the reference canvas is scaled by width. Whatever the
// match, the canvas is never less high than the reference: a wide window matches its height.
CanvasMetrics canvasMetrics(const Scene* scene, int pixelWidth, int pixelHeight);

}  // namespace bk::ui
