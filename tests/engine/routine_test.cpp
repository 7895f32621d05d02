/*
 * Checks in which frame a suspended routine resumes, and that stopped routines stay silent. Timer
 * offers coroutines that wait for seconds, frames or the end of a frame, and each logs its name
 * and the engine's frame number on waking. Fixture starts a scene with one Timer; the tests then
 * start a routine, step whole frames and compare the logged numbers. Time advances only through
 * those steps, so the expected frames are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "support/test_engine.h"

using namespace bk;

namespace {

class Timer : public Component {
public:
    std::string_view typeName() const override { return "Timer"; }
    std::vector<std::string> events;
    std::vector<std::uint64_t> frames;

    Routine WaitSeconds(double s) {
        co_await Wait::seconds(s);
        record("seconds");
    }
    Routine WaitFrames() {
        co_await Wait::nextFrame();
        record("next");
        co_await Wait::nextFrame();
        record("next");
    }
    Routine WaitEnd() {
        co_await Wait::endOfFrame();
        record("end");
    }
    // Starts the end-of-frame wait from inside a frame, which a test body cannot do itself. The
    // flag is cleared first so that later updates do not start another.
    void update(float) override {
        if (endInUpdate) {
            endInUpdate = false;
            startRoutine(WaitEnd());
        }
    }
    bool endInUpdate = false;

private:
    // The two lists grow together, so frames[i] is the frame in which events[i] happened.
    void record(const std::string& what) {
        events.push_back(what);
        frames.push_back(engine().frame());
    }
};

struct Fixture {
    test::TestEngine t;
    Element* holder = nullptr;
    Timer* timer = nullptr;
    Fixture() {
        auto scene = t.makeScene();
        holder = scene->root().addChild(std::make_unique<Element>("Holder"));
        timer = static_cast<Timer*>(holder->addComponent(std::make_unique<Timer>()));
        t.start(std::move(scene));
    }
};

}  // namespace

TEST(Routines, SecondsWaitCompletesInTheFirstFrameAtOrAfterTheTime) {
    Fixture f;
    // The default rate here is 30 frames per second, so 4 seconds are 120 frames: nothing after
    // 119, done in the 120th.
    f.timer->startRoutine(f.timer->WaitSeconds(4));
    f.t.frames(119);
    EXPECT_TRUE(f.timer->events.empty());
    f.t.frames(1);
    ASSERT_EQ(f.timer->frames, (std::vector<std::uint64_t>{120}));
}

TEST(Routines, SecondsWaitRoundsUpToWholeFramesAtOtherRates) {
    Fixture f;
    f.t.engine.setTargetFrameRate(5);
    f.timer->startRoutine(f.timer->WaitSeconds(1.1));  // 0.2 s frames: done at 1.2 s
    // Five frames make 1.0 s, still short of 1.1 s; the sixth reaches 1.2 s.
    f.t.frames(5);
    EXPECT_TRUE(f.timer->events.empty());
    f.t.frames(1);
    EXPECT_EQ(f.timer->frames, (std::vector<std::uint64_t>{6}));
}

TEST(Routines, NextFrameWaitsResumeOncePerFrame) {
    Fixture f;
    f.timer->startRoutine(f.timer->WaitFrames());
    // The routine has two waits, which end in frames 1 and 2. The third frame shows that nothing
    // resumes after it has finished.
    f.t.frames(3);
    EXPECT_EQ(f.timer->frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST(Routines, EndOfFrameFromAnUpdateResumesInThatFrame) {
    Fixture f;
    f.timer->endInUpdate = true;
    f.t.frames(1);
    EXPECT_EQ(f.timer->frames, (std::vector<std::uint64_t>{1}));
    // Started between frames, it waits for the end of the next one.
    f.timer->startRoutine(f.timer->WaitEnd());
    // Still the single event from before: starting the routine outside a frame must not complete
    // its wait on the spot.
    EXPECT_EQ(f.timer->events.size(), 1u);
    f.t.frames(1);
    EXPECT_EQ(f.timer->frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST(Routines, StoppedRoutineNeverResumes) {
    Fixture f;
    RoutineHandle h = f.timer->startRoutine(f.timer->WaitSeconds(1));
    EXPECT_TRUE(f.t.engine.scheduler().isRunning(h));
    f.timer->stopRoutine(h);
    EXPECT_FALSE(f.t.engine.scheduler().isRunning(h));
    // Sixty frames are two seconds at the default rate, well past the one-second wait, so a
    // routine that was still queued would have shown itself.
    f.t.frames(60);
    EXPECT_TRUE(f.timer->events.empty());
}

TEST(Routines, DisablingTheComponentStopsItsRoutines) {
    Fixture f;
    f.timer->startRoutine(f.timer->WaitSeconds(1));
    f.t.frames(10);
    // Ten frames are a third of a second, so the wait is still pending when the holder goes off.
    // Switching it back on must not revive the routine.
    f.holder->setActive(false);
    f.holder->setActive(true);
    f.t.frames(60);
    EXPECT_TRUE(f.timer->events.empty());
    // An empty event list alone could mean a routine that is parked; the zero count shows that the
    // scheduler has dropped it.
    EXPECT_EQ(f.t.engine.scheduler().count(), 0u);
}
