#pragma once
// Keeps the started routines and resumes them when their waits are over.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/routine.h"

namespace bk {

class Component;
class Engine;

struct RoutineState {
    std::uint64_t id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    WaitRequest wait;
    double waitStart = 0;
    std::uint64_t waitFrame = 0;
    bool running = false;
    bool stopped = false;
};

class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();

    // Runs the routine up to its first wait, then keeps it.
    RoutineHandle start(Component* owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(Component* owner);
    bool isRunning(RoutineHandle handle) const;

    // Frame step 4 (seconds and next-frame waits) and step 6 (end-of-frame waits).
    void resumeTimed();
    void resumeEndOfFrame();

    // Called from an awaiting coroutine.
    void suspend(RoutineState& state, const WaitRequest& request);

    std::size_t count() const { return states_.size(); }

private:
    void resume(RoutineState& state);
    void reap();
    bool due(const RoutineState& s, bool endOfFrame) const;

    Engine& engine_;
    std::vector<std::unique_ptr<RoutineState>> states_;
    std::uint64_t nextId_ = 1;
};

}  // namespace bk
