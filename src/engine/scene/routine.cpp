/*
 * Logs exceptions that escape a coroutine, so they do not reach whoever resumed it, frees the
 * frame a Routine still owns, and passes each wait to the current engine's scheduler.
 */
#include "engine/scene/routine.h"

#include <exception>
#include <string>

#include "engine/scene/engine.h"
#include "engine/log.h"

namespace bk {

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::error(std::string("A routine failed: ") + e.what());
    } catch (...) {
        Log::error("A routine failed");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Scheduler::start sets the state before the first resume; without one the coroutine suspends and
// nothing is recorded to wake it.
void Wait::await_suspend(Routine::Handle h) const {
    RoutineState* state = h.promise().state;
    if (state) Engine::current().scheduler().suspend(*state, request);
}

}  // namespace bk
