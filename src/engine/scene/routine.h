#pragma once
// Routines: C++20 coroutines started by a component and resumed by the frame loop.
//
//   Routine DataManager::DelayedStart() {
//       co_await Wait::seconds(4);
//       ...
//   }
//   startRoutine(DelayedStart());

#include <coroutine>
#include <cstdint>
#include <exception>

namespace bk {

class Scheduler;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Identifies a started routine so that it can be stopped; 0 is "none".
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
};

// Awaitable waits.
struct Wait {
    WaitRequest request;
    static Wait seconds(double s) { return Wait{{WaitKind::Seconds, s}}; }
    static Wait nextFrame() { return Wait{{WaitKind::NextFrame, 0}}; }
    static Wait endOfFrame() { return Wait{{WaitKind::EndOfFrame, 0}}; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace bk
