#include "engine/backend.h"
#include "engine/backends/key_map.h"
#include "engine/log.h"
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

void HeadlessBackend::pressKey(Engine& engine, int keycode) {
    std::optional<MappedKey> key = mapKey(keycode);
    if (key && !applyMappedKey(engine, *key)) Log::info("No window to make full screen");
}

}  // namespace bk
