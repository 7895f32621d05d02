#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/canvas_scaler.h"
#include "engine/scene/engine.h"
#include "engine/platform.h"
#include "engine/scene/scene.h"

namespace bk::ui {

namespace {

// The scene's first CanvasScaler. Asked for several times a frame; the last answer is kept
// while it is still one of the scene's components, which a look through the list of
// pointers tells without a type test of each.
const CanvasScaler* scalerOf(const Scene& scene) {
    thread_local const Scene* lastScene = nullptr;
    thread_local const Component* last = nullptr;
    const auto& all = scene.components();
    if (&scene == lastScene && last && std::find(all.begin(), all.end(), last) != all.end()) {
        if (const auto* kept = dynamic_cast<const CanvasScaler*>(last)) return kept;
    }
    const CanvasScaler* found = scene.find<CanvasScaler>();
    lastScene = &scene;
    last = found;
    return found;
}

constexpr float kMostCellZoom = 1.25f;

// Measured on the screen itself, not on the picture drawn (a screenshot is drawn smaller), so
// that both lay out alike.
float cellZoomFor(float canvasHeight, float tileUnitsPerInch, float match) {
    Engine* engine = Engine::tryCurrent();
    if (!engine || tileUnitsPerInch <= 0 || match <= 0) return 1;
    const Screen& screen = engine->platform().screen;
    float scale = float(screen.height) / canvasHeight;
    if (!(screen.dpi > 0) || !(scale > 0)) return 1;
    return std::clamp(screen.dpi / scale / tileUnitsPerInch, 1.0f, kMostCellZoom);
}

}  // namespace

CanvasMetrics canvasMetrics(const Scene* scene, int pixelWidth, int pixelHeight) {
    float refW = 1080, refH = 1920, match = 0;
    bool column = false;
    float tileUnitsPerInch = 0;
    if (scene) {
        if (const auto* scaler = scalerOf(*scene)) {
            refW = scaler->referenceWidth > 0 ? scaler->referenceWidth : refW;
            refH = scaler->referenceHeight > 0 ? scaler->referenceHeight : refH;
            match = std::clamp(scaler->matchWidthOrHeight, 0.0f, 1.0f);
            column = scaler->keepReferenceColumn;
            tileUnitsPerInch = scaler->tileUnitsPerInch;
        }
    }
    CanvasMetrics m;
    m.pixelWidth = std::max(1, pixelWidth);
    m.pixelHeight = std::max(1, pixelHeight);
    float byWidth = std::log2(m.pixelWidth / refW), byHeight = std::log2(m.pixelHeight / refH);
    // A screen wider than the reference's shape still shows the reference height whole.
    m.scale = std::exp2(std::min(byWidth + (byHeight - byWidth) * match, byHeight));
    m.width = m.pixelWidth / m.scale;
    m.height = m.pixelHeight / m.scale;
    m.columnWidth = column ? refW : 0;
    m.cellZoom = cellZoomFor(m.height, tileUnitsPerInch, match);
    return m;
}

}  // namespace bk::ui
