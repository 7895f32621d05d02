#pragma once
// A headless engine over a fresh temporary data folder, for tests.

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/scene/engine.h"
#include "engine/platform.h"
#include "engine/scene/scene.h"

namespace bk::test {

inline std::filesystem::path freshTempDir(const std::string& tag) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               ("bajkolin-" + tag + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct TestEngine {
    explicit TestEngine(std::filesystem::path pack = {}, const std::string& tag = "t")
        : dir(freshTempDir(tag)),
          platform(dir / "data", dir / "cache", pack.empty() ? dir / "pack" : pack),
          engine(platform) {}
    ~TestEngine() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // A scene to build by hand; `start` hands it to the engine, which begins it.
    std::unique_ptr<Scene> makeScene(const std::string& name = "Test") {
        return std::make_unique<Scene>(engine, name);
    }
    Scene& start(std::unique_ptr<Scene> scene) { return engine.adoptScene(std::move(scene)); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(engine.fixedDt());
    }

    std::filesystem::path dir;
    Platform platform;
    Engine engine;
};

}  // namespace bk::test
