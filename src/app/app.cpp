#include "app/app.h"

#include "app/DeploymentSettings.h"

#include <ctime>

#include "engine/scene/layout_loader.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "storage/MultiFileCommit.h"

namespace bk {

namespace fs = std::filesystem;

App::App(const AppOptions& options) {
    registerAppComponents();
    // Before anything of the data folder is read: a change a killed run committed is finished.
    MultiFileCommit::recover(options.dataDir);
    platform_ = std::make_unique<Platform>(options.dataDir, options.cacheDir.empty() ? options.dataDir / "cache" : options.cacheDir,
                                           options.contentDir);
    platform_->screen.width = options.screenW;
    platform_->screen.height = options.screenH;
    platform_->screen.dpi = options.screenDpi;
    platform_->headless = options.headless;
    platform_->services.actOnDesktop = !options.headless;
    platform_->wallClockStart = options.clock ? *options.clock : std::int64_t(std::time(nullptr));
    if (options.seed) {
        platform_->seed = *options.seed;
        platform_->seeded = true;
    }
    applyDeploymentSettings(*platform_, options.settingsFile);
    engine_ = std::make_unique<Engine>(*platform_);
    fs::path layouts = platform_->resources.packDir() / "layouts";
    engine_->sceneFactory = [layouts](Engine& engine, const std::string& name) {
        LayoutLoader loader(layouts);
        return loader.load(engine, name);
    };
    if (!options.headless) backend_ = makeWindowBackend(*engine_);
    if (!backend_ && !options.headless && !options.script) {
        // Nothing to show and nothing to run: the log line says to use --headless.
        noWindow_ = true;
        backend_ = std::make_unique<HeadlessBackend>(*engine_);
        return;
    }
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>(*engine_);
    std::error_code ec;
    if (!fs::is_directory(platform_->resources.packDir(), ec)) {
        Log::error("Content pack not found at " + platform_->resources.packDir().string());
    }
    engine_->loadScene("Launch");
}

App::~App() {
    // Left to the members' own order, the backend would go first. The engine is dropped while
    // backend and platform still exist.
    engine_.reset();
    backend_.reset();
}

void App::frame() {
    // The wait comes first, so that what happened during it counts in this frame.
    double dt = backend_->nextFrameDt(*engine_);
    // False means the program should end: this frame is neither run nor presented.
    if (!backend_->pumpEvents(*engine_)) {
        engine_->quit();
        return;
    }
    engine_->runFrame(dt);
    backend_->present(*engine_);
}

int App::runInteractive() {
    // The launch scene was not requested in this case, so there is nothing to run.
    if (noWindow_) return 1;
    while (!engine_->quitRequested()) frame();
    return 0;
}

}  // namespace bk
