#include <algorithm>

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
    // Half the simulated screen (--screen): sharp enough to judge a layout, quick to write,
    // and a tablet's shape shows as a tablet's.
    const Screen& screen = engine.platform().screen;
    return renderSceneToPng(*engine.scene(), engine.platform().resources, std::max(1, screen.width / 2),
                            std::max(1, screen.height / 2), file);
}

void HeadlessBackend::pressKey(Engine& engine, int keycode) {
    std::optional<MappedKey> key = mapKey(keycode);
    if (key && !applyMappedKey(engine, *key)) Log::info("No window to make full screen");
}

}  // namespace bk
