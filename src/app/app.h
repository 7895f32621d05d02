#pragma once
// Start-up of the whole program: options, platform, engine, backend, the launch scene.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/platform.h"

namespace bk {

struct AppOptions {
    bool headless = false;
    std::filesystem::path dataDir, contentDir;
    int screenW = 1080, screenH = 1920;
    float screenDpi = 420;
    std::optional<std::uint64_t> seed;
    // The wall clock at start (seconds since the epoch); the system's when not given.
    std::optional<std::int64_t> clock;
    std::optional<std::string> script;  // file, or "-" for standard input
    std::vector<std::string> imports;  // --import FILE…: store these and end
    bool help = false;
    std::string error;  // set when the options could not be read
};

AppOptions parseOptions(int argc, char** argv);
std::string usageText();

class App {
public:
    explicit App(const AppOptions& options);
    ~App();
    Engine& engine() { return *engine_; }
    Platform& platform() { return *platform_; }
    Backend& backend() { return *backend_; }
    // Runs until quit (window without script); returns the exit status, 1 when no window
    // could be opened.
    int runInteractive();
    // One frame through the backend.
    void frame();

private:
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Backend> backend_;
    bool noWindow_ = false;
};

// Registers every component class with the layout loader.
void registerAppComponents();


}  // namespace bk
