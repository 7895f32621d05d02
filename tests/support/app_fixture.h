#pragma once
// The whole app, headless and in-process, over a fresh data folder: tests drive it with the
// automation driver's commands and can also reach its components directly.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/driver.h"
#include "engine/scene/scene.h"
#include "support/test_engine.h"

namespace bk::test {

struct AppFixture {
    // `settings`: the user's own settings file (none when empty).
    explicit AppFixture(std::filesystem::path pack = BAJKOLIN_TEST_PACK, std::uint64_t seed = 7,
                        std::filesystem::path data = {}, std::filesystem::path settings = {})
        : dir(freshTempDir("app")) {
        AppOptions options;
        options.headless = true;
        options.dataDir = data.empty() ? dir / "data" : data;
        options.contentDir = std::move(pack);
        options.seed = seed;
        options.settingsFile = std::move(settings);
        app = std::make_unique<App>(options);
        driver = std::make_unique<Driver>(*app, out);
    }
    ~AppFixture() {
        driver.reset();
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Runs one driver command; returns what it printed (without the line feed).
    std::string run(const std::string& command) {
        out.str("");
        out.clear();
        driver->execute(command);
        std::string printed = out.str();
        if (!printed.empty() && printed.back() == '\n') printed.pop_back();
        return printed;
    }
    // The JSON that a query command printed.
    Json query(const std::string& command) { return Json::parse(run(command)); }

    template <class T>
    T* find() {
        Scene* scene = app->engine().scene();
        return scene ? scene->find<T>() : nullptr;
    }
    std::filesystem::path dataDir() const { return app ? app->platform().files.dataDir() : dir; }

    std::filesystem::path dir;
    std::ostringstream out;
    std::unique_ptr<App> app;
    std::unique_ptr<Driver> driver;
};

}  // namespace bk::test
