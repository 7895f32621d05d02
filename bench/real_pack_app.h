/*
 * Builds a headless app in a data folder named by the tag, then steps it through driver commands,
 * so derived fixtures find a running scene in their own constructors. The fixed seed keeps runs
 * comparable.
 */
#pragma once
// The whole app headless over the real pack and a fresh data folder, stepped past start-up,
// for benchmarks of one screen.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/driver.h"
#include "engine/scene/scene.h"

namespace bk::bench {

struct RealPackApp {
    std::filesystem::path data;
    std::unique_ptr<App> app;

    explicit RealPackApp(const std::string& tag)
        : data(std::filesystem::temp_directory_path() / "bajkolin-bench" / tag) {
        // The folder name is the same on every run, so leftovers go first. Two live instances must
        // not share a tag.
        std::filesystem::remove_all(data);
        AppOptions options;
        options.headless = true;
        options.dataDir = data;
        options.contentDir = BAJKOLIN_PACK;
        options.seed = 1;
        app = std::make_unique<App>(options);
        run("wait 6");
    }
    ~RealPackApp() {
        // The app goes before its folder, so nothing still runs on the deleted files.
        app.reset();
        std::filesystem::remove_all(data);
    }
    RealPackApp(const RealPackApp&) = delete;
    RealPackApp& operator=(const RealPackApp&) = delete;

    void run(const std::string& command) {
        std::ostringstream out;
        Driver(*app, out).execute(command);
    }
    Scene& scene() { return *app->engine().scene(); }
    template <class T>
    T* find() {
        return app->engine().scene()->find<T>();
    }
};

}  // namespace bk::bench
