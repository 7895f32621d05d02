#pragma once
// Start-up of the whole program: options, platform, engine, backend, the launch scene.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/command_line.h"
#include "engine/backends/backend.h"
#include "engine/scene/engine.h"
#include "engine/platform.h"

namespace bk {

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
