#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"

namespace bk {

double HeadlessBackend::nextFrameDt(Engine& engine) { return engine.fixedDt(); }

bool HeadlessBackend::screenshot(Engine& engine, const std::string& file) {
    if (!engine.scene()) return false;
    // Half the reference canvas: sharp enough to judge a layout, quick to write.
    return renderSceneToPng(*engine.scene(), engine.platform().resources, 540, 960, file);
}

}  // namespace bk
