#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas_scaler.h"
#include "engine/scene.h"

namespace bk::ui {

CanvasMetrics canvasMetrics(const Scene* scene, int pixelWidth, int pixelHeight) {
    float refW = 1080, refH = 1920, match = 0;
    bool column = false;
    if (scene) {
        if (const auto* scaler = scene->find<CanvasScaler>()) {
            refW = scaler->referenceWidth > 0 ? scaler->referenceWidth : refW;
            refH = scaler->referenceHeight > 0 ? scaler->referenceHeight : refH;
            match = std::clamp(scaler->matchWidthOrHeight, 0.0f, 1.0f);
            column = scaler->keepReferenceColumn;
        }
    }
    CanvasMetrics m;
    m.pixelWidth = std::max(1, pixelWidth);
    m.pixelHeight = std::max(1, pixelHeight);
    float byWidth = std::log2(m.pixelWidth / refW), byHeight = std::log2(m.pixelHeight / refH);
    m.scale = std::exp2(byWidth + (byHeight - byWidth) * match);
    m.width = m.pixelWidth / m.scale;
    m.height = m.pixelHeight / m.scale;
    m.columnWidth = column ? refW : 0;
    return m;
}

}  // namespace bk::ui
