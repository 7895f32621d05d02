/*
 * Runs the app frame by frame and owns the live scene. runFrame moves step_ through a fixed order
 * of stages, and loadScene reads step_ to choose between switching at once and leaving the name in
 * pendingScene_ until the frame is over. A replaced scene is parked in retiring_ until the next
 * frame starts or another scene takes that place.
 */
#include "engine/scene/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/mixer.h"
#include "engine/log.h"
#include "engine/scene/scene.h"

namespace bk {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(Platform& platform) : platform_(platform), scheduler_(*this) { g_current = this; }

Engine::~Engine() {
    // The scenes go while g_current is still set, so code run by their destruction can still reach
    // the engine.
    scene_.reset();
    retiring_.reset();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current && "no engine");
    return *g_current;
}

Engine* Engine::tryCurrent() { return g_current; }

// The lower bound keeps fixedDt() from dividing by zero: 0 becomes 1, 1000 becomes 240.
void Engine::setTargetFrameRate(int fps) { targetFrameRate_ = std::clamp(fps, 1, 240); }

void Engine::loadScene(const std::string& name) {
    pendingScene_ = name;
    if (step_ == FrameStep::Between) switchSceneIfRequested();
}

void Engine::switchSceneIfRequested() {
    while (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        if (!sceneFactory) {
            Log::error("No way to build scene " + name);
            return;
        }
        std::unique_ptr<Scene> next = sceneFactory(*this, name);
        if (!next) {
            Log::error("Scene " + name + " could not be loaded");
            continue;
        }
        // The old scene's components may still be on the stack; free it next frame.
        retiring_ = std::move(scene_);
        scene_ = std::move(next);
        scene_->begin();
    }
}

Scene& Engine::adoptScene(std::unique_ptr<Scene> scene) {
    retiring_ = std::move(scene_);
    scene_ = std::move(scene);
    scene_->begin();
    return *scene_;
}

void Engine::runFrame(double dt) {
    retiring_.reset();
    ++frame_;
    time_ += dt;

    step_ = FrameStep::Input;
    input_.sample();

    step_ = FrameStep::Audio;
    if (advanceAudio) advanceAudio(dt);

    step_ = FrameStep::Update;
    if (scene_) {
        scene_->update(float(dt));
        scene_->advanceAnimators(float(dt));
    }

    step_ = FrameStep::Routines;
    scheduler_.resumeTimed();

    step_ = FrameStep::Draw;
    if (draw) draw();

    step_ = FrameStep::EndOfFrame;
    scheduler_.resumeEndOfFrame();
    if (scene_) scene_->collectGarbage();

    // Set before the switch, so a loadScene from the new scene's begin() acts at once.
    step_ = FrameStep::Between;
    switchSceneIfRequested();
}

void Engine::quit() {
    // quitToRestart sets the same flag, so a quit after it tells the scene nothing.
    if (quitRequested_) return;
    quitRequested_ = true;
    if (scene_) scene_->quit();
}

void driveMixer(Engine& engine, Mixer& mixer) {
    engine.advanceAudio = [&mixer](double dt) { mixer.advance(dt); };
}

}  // namespace bk
