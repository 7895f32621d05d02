#pragma once
// The frame loop: input, audio, updates, routines, drawing, end-of-frame routines.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/input.h"
#include "engine/platform.h"
#include "engine/scene/scheduler.h"

namespace bk {

class Mixer;
class Scene;

enum class FrameStep { Between, Input, Audio, Update, Routines, Draw, EndOfFrame };

class Engine {
public:
    explicit Engine(Platform& platform);
    ~Engine();
    // The engine of the running app (the last one made).
    static Engine& current();
    // Null when no engine exists (before start-up, after shut-down).
    static Engine* tryCurrent();

    Platform& platform() { return platform_; }
    Input& input() { return input_; }
    Scheduler& scheduler() { return scheduler_; }
    Scene* scene() const { return scene_.get(); }

    double time() const { return time_; }
    std::uint64_t frame() const { return frame_; }
    FrameStep step() const { return step_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps);
    // The headless frame time: exactly 1 / target frame rate.
    double fixedDt() const { return 1.0 / targetFrameRate_; }

    // Builds a scene by name (from a layout file, usually).
    std::function<std::unique_ptr<Scene>(Engine&, const std::string&)> sceneFactory;
    // Loads at once when no frame is running, else at the end of the current frame.
    void loadScene(const std::string& name);

    // Takes a scene built elsewhere (tests, tools) and begins it.
    Scene& adoptScene(std::unique_ptr<Scene> scene);

    // One frame of dt seconds.
    void runFrame(double dt);

    // Hooks for the backends.
    std::function<void(double dt)> advanceAudio;
    std::function<void()> draw;

    // The platform's quit: components are told, then the loop ends.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    // The data folder was replaced under the running app: the loop ends without telling the
    // components, whose state would overwrite it; the program then starts itself again.
    void quitToRestart() { quitRequested_ = restartRequested_ = true; }
    bool restartRequested() const { return restartRequested_; }

private:
    void switchSceneIfRequested();

    Platform& platform_;
    Input input_;
    Scheduler scheduler_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> retiring_;
    std::string pendingScene_;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    int targetFrameRate_ = 30;
    FrameStep step_ = FrameStep::Between;
    bool quitRequested_ = false;
    bool restartRequested_ = false;
};

// Makes the engine's frame step 2 advance this mixer.
void driveMixer(Engine& engine, Mixer& mixer);

}  // namespace bk
