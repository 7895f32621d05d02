#include "app/app.h"

#include "app/DeploymentSettings.h"
#include "app/PackLocation.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "engine/calendar.h"
#include "engine/layout_loader.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "storage/MultiFileCommit.h"

namespace bk {

namespace fs = std::filesystem;

namespace {
fs::path xdgDir(const char* variable, const char* fallbackBelowHome) {
    if (const char* v = std::getenv(variable); v && *v) return fs::path(v) / "bajkolin";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / fallbackBelowHome / "bajkolin";
}

bool parseScreen(const std::string& s, AppOptions& o) {
    // WxH@DPI
    int w = 0, h = 0;
    float dpi = 0;
    int used = 0;
    if (std::sscanf(s.c_str(), "%dx%d@%f%n", &w, &h, &dpi, &used) != 3 || std::size_t(used) != s.size() || w <= 0 ||
        h <= 0 || !(dpi > 0))
        return false;
    o.screenW = w;
    o.screenH = h;
    o.screenDpi = dpi;
    return true;
}
}  // namespace

std::string usageText() {
    return "usage: bajkolin [--headless] [--data DIR] [--content DIR] [--screen WxH@DPI] "
           "[--seed N] [--clock YYYY-MM-DDTHH:MM] [--script FILE]\n"
           "       bajkolin [--data DIR] --import FILE...";
}

AppOptions parseOptions(int argc, char** argv) {
    AppOptions o;
    o.dataDir = xdgDir("XDG_DATA_HOME", ".local/share");
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                o.error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data") { if (value(v)) o.dataDir = v; }
        else if (a == "--content") { if (value(v)) o.contentDir = v; }
        else if (a == "--script") { if (value(v)) o.script = v; }
        else if (a == "--import") {
            // The files follow; a name starting with "--" is written ./--name.
            while (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--") o.imports.push_back(argv[++i]);
            if (o.imports.empty()) o.error = "--import needs at least one file";
        }
        else if (a == "--screen") {
            if (value(v) && !parseScreen(v, o)) o.error = "--screen wants WxH@DPI, e.g. 1080x1920@420";
        } else if (a == "--seed") {
            if (value(v)) {
                char* end = nullptr;
                unsigned long long n = std::strtoull(v.c_str(), &end, 10);
                if (!end || *end) o.error = "--seed wants a whole number";
                else o.seed = n;
            }
        } else if (a == "--clock") {
            if (value(v)) {
                o.clock = calendar::LocalMomentFromText(v);
                if (!o.clock) o.error = "--clock wants a local time YYYY-MM-DDTHH:MM[:SS], e.g. 2027-01-02T19:30";
            }
        } else {
            o.error = "unknown option " + a;
        }
        if (!o.error.empty()) break;
    }
    if (o.contentDir.empty()) o.contentDir = findContentPack();
    return o;
}

App::App(const AppOptions& options) {
    registerAppComponents();
    // Before anything of the data folder is read: a change a killed run committed is finished.
    MultiFileCommit::recover(options.dataDir);
    platform_ = std::make_unique<Platform>(options.dataDir, options.dataDir / "cache", options.contentDir);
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
    applyDeploymentSettings(*platform_);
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
    engine_.reset();
    backend_.reset();
}

void App::frame() {
    // The wait comes first, so that what happened during it counts in this frame.
    double dt = backend_->nextFrameDt(*engine_);
    if (!backend_->pumpEvents(*engine_)) {
        engine_->quit();
        return;
    }
    engine_->runFrame(dt);
    backend_->present(*engine_);
}

int App::runInteractive() {
    if (noWindow_) return 1;
    while (!engine_->quitRequested()) frame();
    return 0;
}

}  // namespace bk
