/*
 * Chooses at awake() whether the canvas scaler follows the screen height, from the pixel size and
 * the physical diagonal. The scaler is left as it is when the rule says no or the element has
 * none.
 */
#include "common/CanvasManager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/canvas_scaler.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"

namespace bk {

void CanvasManager::describe(Inspector& in) {
    in.op("DeviceDiagonalSizeInInches", [](std::vector<CallArg>&) {
        CallResult r;
        r.value = Json(detail::floatAsShortestDouble(DeviceDiagonalSizeInInches()));
        return r;
    });
}

float CanvasManager::DeviceDiagonalSizeInInches() {
    const Screen& s = Engine::current().platform().screen;
    float w = float(s.width) / s.dpi;
    float h = float(s.height) / s.dpi;
    return std::sqrt(w * w + h * h);
}

bool CanvasManager::ShouldMatchHeight(int widthPx, int heightPx, float diagonalInches) {
    // Written as a negation so that a NaN diagonal is refused too.
    if (!(diagonalInches > 6.7f)) return false;
    int longer = std::max(widthPx, heightPx), shorter = std::min(widthPx, heightPx);
    if (shorter <= 0) return false;
    // Integer division, so every ratio below 2:1 qualifies: 2048 x 1536 gives 1 and matches, 2000
    // x 1000 gives 2 and does not.
    return longer / shorter <= 1;
}

void CanvasManager::awake() {
    const Screen& s = engine().platform().screen;
    if (!ShouldMatchHeight(s.width, s.height, DeviceDiagonalSizeInInches())) return;
    if (auto* scaler = element().component<CanvasScaler>()) scaler->matchWidthOrHeight = 1;
}

}  // namespace bk
