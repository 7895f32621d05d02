#pragma once
// The central state's managers on a "ScriptsManager" object over the small fixture pack,
// with a data folder that outlives one run so that a test can restart the app.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioDataManager.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "model/LoadDataManager.h"
#include "storage/PlayerPrefsManager.h"
#include "storage/XmlManager.h"
#include "support/test_engine.h"

namespace bk::test {

inline std::filesystem::path statePack() {
    return std::filesystem::path(BAJKOLIN_SOURCE_DIR) / "tests/fixtures/model/pack";
}

struct StateApp {
    explicit StateApp(std::filesystem::path folder = freshTempDir("state")) : dir(std::move(folder)) {
        std::filesystem::create_directories(dir / "data");
        setUpWords();
    }
    ~StateApp() {
        stop();
        std::error_code ec;
        if (ownsDir) std::filesystem::remove_all(dir, ec);
    }

    // Starts the app: the managers awake and start; no frame has run yet.
    void boot() {
        stop();
        platform = std::make_unique<Platform>(dir / "data", dir / "cache", statePack());
        engine = std::make_unique<Engine>(*platform);
        auto scene = std::make_unique<Scene>(*engine, "Main");
        Element* sm = scene->root().addChild(std::make_unique<Element>("ScriptsManager"));
        dm = static_cast<DataManager*>(sm->addComponent(std::make_unique<DataManager>()));
        xml = static_cast<XmlManager*>(sm->addComponent(std::make_unique<XmlManager>()));
        sm->addComponent(std::make_unique<LoadDataManager>());
        engine->adoptScene(std::move(scene));
        dm->audioDataManager = &words;
    }
    // Boots and runs past the delayed start routine.
    void bootAndSettle() {
        boot();
        seconds(4.1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame(engine->fixedDt());
    }
    void seconds(double s) { frames(static_cast<int>(std::ceil(s * engine->targetFrameRate()))); }
    // Ends the run; with `quit` the way the platform's quit does, else as if killed.
    void stop(bool quit = false) {
        if (engine && quit) engine->quit();
        engine.reset();
        platform.reset();
        dm = nullptr;
        xml = nullptr;
    }

    std::filesystem::path data(const std::string& name) const { return dir / "data" / name; }
    std::vector<std::string> dataFiles() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir / "data")) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    void writeData(const std::string& name, const std::string& bytes) const {
        Files::writeFileAtomic(dir / "data" / name, bytes);
    }
    std::string readData(const std::string& name) const {
        return Files::readFile(dir / "data" / name).value_or("<missing>");
    }

    void setUpWords() {
        auto name = [](int id, std::string text, int gender) {
            Name n;
            n.id = id;
            n.name = std::move(text);
            n.gender = gender;
            return n;
        };
        words.names = {name(5, "Ivan", 0), name(6, "Marko", 0), name(300, "Ana", 1), name(301, "Iva", 1)};
    }

    std::filesystem::path dir;
    bool ownsDir = true;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Engine> engine;
    DataManager* dm = nullptr;
    XmlManager* xml = nullptr;
    AudioDataManager words;  // only its name catalogue, for titles
};

// A test over the started managers (no frame run yet), with the DataManager at hand.
struct BootedState : ::testing::Test {
    void SetUp() override {
        app.boot();
        d = app.dm;
    }
    StateApp app;
    DataManager* d = nullptr;
};

// Log lines since the last call that contain `part`.
inline int logLinesWith(const std::string& part) {
    int n = 0;
    for (const auto& line : Log::takeRecent())
        if (line.text.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace bk::test
