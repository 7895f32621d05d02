#include <algorithm>

#include "engine/backends/backend.h"
#include "engine/log.h"
#include "engine/scene/engine.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace bk {

namespace {
// Screenshots are drawn with the screen's shape, the longer side at most this many pixels:
// sharp enough to judge a layout, quick to write.
constexpr double kShotLongSide = 960;
}  // namespace

HeadlessBackend::HeadlessBackend(Engine& engine)
    : touches_(engine), keys_(engine, dispatcher_, [this, &engine]() -> const ui::CanvasLayout& { return layout(engine); }) {
    keys_.quit = [&engine] { engine.quit(); };
}

// The touches given since the last frame reach the controls before the frame samples them,
// as the window's events do.
bool HeadlessBackend::pumpEvents(Engine& engine) {
    auto layoutNow = [this, &engine]() -> const ui::CanvasLayout& { return layout(engine); };
    dispatcher_.frame(engine.scene() ? &engine.scene()->root() : nullptr, layoutNow, engine.time());
    touches_.deliver(dispatcher_, layoutNow);
    return true;
}

double HeadlessBackend::nextFrameDt(Engine& engine) { return engine.fixedDt(); }

const ui::CanvasLayout& HeadlessBackend::layout(Engine& engine) {
    const Screen& screen = engine.platform().screen;
    if (Scene* scene = engine.scene()) layout_.compute(*scene, screen.width, screen.height);
    else layout_ = ui::CanvasLayout();
    return layout_;
}

bool HeadlessBackend::screenshot(Engine& engine, const std::string& file) {
    if (!engine.scene()) return false;
    const Screen& screen = engine.platform().screen;
    double scale = std::min(1.0, kShotLongSide / std::max({screen.width, screen.height, 1}));
    int w = std::max(1, int(screen.width * scale + 0.5)), h = std::max(1, int(screen.height * scale + 0.5));
    return renderSceneToPng(*engine.scene(), engine.platform().resources, w, h, file);
}

void HeadlessBackend::pressKey(Engine&, int keycode, int modifiers) { keys_.press(keycode, Uint16(modifiers), false); }

}  // namespace bk
