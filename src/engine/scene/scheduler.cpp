/*
 * Owns the started coroutines and wakes each when its wait is over. start() runs a routine at once
 * up to its first wait; the awaiting coroutine calls back into suspend(), which stamps the
 * engine's time and frame, and due() later compares against those stamps. Timed and next-frame
 * waits are served by one pass, end-of-frame waits by the other. Finished or stopped routines are
 * freed by reap(), which passes over any still running.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/scene/engine.h"

namespace bk {

namespace {
// Frame sums of 1/30 drift by far less than this.
constexpr double kTimeEpsilon = 1e-6;
}

Scheduler::~Scheduler() {
    for (auto& s : states_) {
        if (s->handle) s->handle.destroy();
    }
}

RoutineHandle Scheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    // An empty Routine gives the handle with id 0, which matches no routine because ids start at
    // 1.
    if (!h) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->handle = h;
    state->owner = owner;
    h.promise().state = state.get();
    // Stays valid if the routine starts others and states_ grows, since each state has its own
    // allocation.
    RoutineState& ref = *state;
    states_.push_back(std::move(state));
    RoutineHandle handle{ref.id};
    resume(ref);
    reap();
    return handle;
}

void Scheduler::suspend(RoutineState& state, const WaitRequest& request) {
    state.wait = request;
    state.waitStart = engine_.time();
    FrameStep step = engine_.step();
    bool beforeEndOfFrame = step != FrameStep::Between && step != FrameStep::EndOfFrame;
    state.waitFrame = engine_.frame();
    // A wait made in frame 10 before the end-of-frame step is due at the end of frame 10. Made
    // during that step or between frames, it is stamped 11.
    if (request.kind == WaitKind::EndOfFrame && !beforeEndOfFrame) state.waitFrame += 1;
}

void Scheduler::resume(RoutineState& state) {
    // Cleared before resuming, because the coroutine's next co_await fills it in again during the
    // call. The running flag keeps reap() from destroying a frame that is still executing.
    state.wait = {};
    state.running = true;
    state.handle.resume();
    state.running = false;
}

void Scheduler::stop(RoutineHandle handle) {
    for (auto& s : states_) {
        // Only marked here. A routine that stops itself runs on to its next suspension and is
        // freed by the reap() that follows its resume.
        if (s->id == handle.id) s->stopped = true;
    }
    reap();
}

void Scheduler::stopAll(Component* owner) {
    bool any = false;
    for (auto& s : states_) {
        if (s->owner == owner) {
            s->stopped = true;
            any = true;
        }
    }
    if (any) reap();
}

bool Scheduler::isRunning(RoutineHandle handle) const {
    return std::any_of(states_.begin(), states_.end(), [&](const auto& s) {
        return s->id == handle.id && !s->stopped && !s->handle.done();
    });
}

bool Scheduler::due(const RoutineState& s, bool endOfFrame) const {
    if (s.stopped || s.running || s.handle.done()) return false;
    switch (s.wait.kind) {
        case WaitKind::Seconds:
            // With frames of 1/30 s, a wait of 0.1 s should end after three. If their sum lands
            // just under 0.1, the tolerance still wakes it then and not a frame later.
            return !endOfFrame && engine_.time() - s.waitStart >= s.wait.seconds - kTimeEpsilon;
        case WaitKind::NextFrame: return !endOfFrame && engine_.frame() > s.waitFrame;
        case WaitKind::EndOfFrame: return endOfFrame && engine_.frame() >= s.waitFrame;
        case WaitKind::None: return false;
    }
    return false;
}

void Scheduler::resumeTimed() {
    // Only routines that were waiting when the step began; ids grow, so a routine that
    // suspends again during this pass is seen by comparing its wait frame/time next frame.
    std::vector<std::uint64_t> ids;
    for (auto& s : states_) {
        if (due(*s, false)) ids.push_back(s->id);
    }
    // Goes by id and searches afresh each time, as a resumed routine may start or stop others. The
    // second due() check skips one that was stopped earlier in this pass.
    for (std::uint64_t id : ids) {
        for (auto& s : states_) {
            if (s->id == id && due(*s, false)) {
                resume(*s);
                // Needed for more than speed: the resume may have changed states_, which leaves
                // this loop's iterators invalid.
                break;
            }
        }
    }
    reap();
}

void Scheduler::resumeEndOfFrame() {
    std::vector<std::uint64_t> ids;
    for (auto& s : states_) {
        if (due(*s, true)) ids.push_back(s->id);
    }
    for (std::uint64_t id : ids) {
        for (auto& s : states_) {
            if (s->id == id && due(*s, true)) {
                resume(*s);
                break;
            }
        }
    }
    reap();
}

void Scheduler::reap() {
    auto dead = [](const std::unique_ptr<RoutineState>& s) {
        return !s->running && (s->stopped || s->handle.done());
    };
    std::vector<std::unique_ptr<RoutineState>> keep;
    std::vector<std::unique_ptr<RoutineState>> gone;
    for (auto& s : states_) (dead(s) ? gone : keep).push_back(std::move(s));
    // The list is whole again before a frame is destroyed, so a nested stop() from a destructor
    // works on valid entries.
    states_ = std::move(keep);
    // Destroying a frame runs destructors of its locals, which may stop other routines.
    for (auto& s : gone) {
        Routine::Handle h = s->handle;
        s->handle = {};
        if (h) h.destroy();
    }
}

}  // namespace bk
