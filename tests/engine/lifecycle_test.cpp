/*
 * Pins down the order in which components receive awake, enable, start, update and disable.
 * Recorder appends a tagged entry to g_events on each call, and the tests compare that whole list
 * with the expected sequence. Tree starts a scene with two siblings, A active and B as asked,
 * whose recorders can run a hook from onEnable or update. Those hooks let a test switch elements
 * while the engine is in the middle of a callback. Because g_events is shared by the tests, it has
 * to be cleared before each stretch being measured.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/element.h"
#include "support/test_engine.h"

using namespace bk;

namespace {

std::vector<std::string> g_events;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    std::string_view typeName() const override { return "Recorder"; }
    void awake() override { g_events.push_back(tag_ + ".awake"); }
    void onEnable() override {
        g_events.push_back(tag_ + ".enable");
        // The entry is written before the hook runs, so events caused by the hook land after this
        // component's own "enable".
        if (onEnableDo) onEnableDo();
    }
    void start() override { g_events.push_back(tag_ + ".start"); }
    void update(float) override {
        g_events.push_back(tag_ + ".update");
        if (onUpdateDo) {
            // The hook is copied out and cleared before the call, so it fires for one update only
            // and may set a new hook without destroying the function that is running.
            auto f = onUpdateDo;
            onUpdateDo = nullptr;
            f();
        }
    }
    void onDisable() override { g_events.push_back(tag_ + ".disable"); }
    std::function<void()> onEnableDo, onUpdateDo;

private:
    std::string tag_;
};

// The raw pointers are borrowed: the scene owns the elements and components, and moving its
// unique_ptr into the engine leaves their addresses unchanged.
struct Tree {
    test::TestEngine t;
    Element* a = nullptr;
    Element* b = nullptr;
    Recorder* ra = nullptr;
    Recorder* rb = nullptr;

    void build(bool bActive) {
        auto scene = t.makeScene();
        a = scene->root().addChild(std::make_unique<Element>("A"));
        b = scene->root().addChild(std::make_unique<Element>("B"));
        b->setActive(bActive);
        ra = static_cast<Recorder*>(a->addComponent(std::make_unique<Recorder>("a")));
        rb = static_cast<Recorder*>(b->addComponent(std::make_unique<Recorder>("b")));
        // Drops whatever building the tree recorded, so the list starts with the events of
        // loading.
        g_events.clear();
        t.start(std::move(scene));
    }
};

}  // namespace

TEST(Lifecycle, LoadAwakesActiveThenStartsThenUpdates) {
    Tree tree;
    tree.build(false);
    // B is inactive and gets no call at all, not even awake. A's start belongs to loading, before
    // any frame has run.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.awake", "a.enable", "a.start"}));
    g_events.clear();
    tree.t.frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.update"}));
}

TEST(Lifecycle, HandOverInsideAnUpdateRunsEnableAndDisableSynchronously) {
    Tree tree;
    tree.build(false);
    g_events.clear();
    // A screen hands over: next.setActive(true), then self.setActive(false).
    tree.ra->onUpdateDo = [&] {
        tree.b->setActive(true);
        g_events.push_back("after b on");
        tree.a->setActive(false);
        g_events.push_back("after a off");
    };
    // The first frame holds the hand-over and B's start and first update; the second adds just one
    // more "b.update", as A is off by then.
    tree.t.frames(2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.update", "b.awake", "b.enable", "after b on",
                                                  "a.disable", "after a off",
                                                  // b starts before its first update, in this frame
                                                  "b.start", "b.update", "b.update"}));
}

TEST(Lifecycle, AwakeOnceEnableEveryTimeAndParentDeactivationReachesChildren) {
    Tree tree;
    tree.build(false);
    // Added under the inactive B, so the child stays silent until its parent is switched on.
    Element* child = tree.b->addChild(std::make_unique<Element>("Child"));
    child->addComponent(std::make_unique<Recorder>("c"));
    g_events.clear();
    tree.b->setActive(true);
    tree.b->setActive(false);
    tree.b->setActive(true);
    // Parent comes before child in both directions, and the second activation repeats enable
    // without awake.
    EXPECT_EQ(g_events, (std::vector<std::string>{"b.awake", "b.enable", "c.awake", "c.enable",
                                                  "b.disable", "c.disable", "b.enable", "c.enable"}));
}

TEST(Lifecycle, EnablingFromOnEnableIsNotLostOrDoubled) {
    Tree tree;
    tree.build(false);
    // A was already awake from loading, so switching it off here leaves a plain re-enable to
    // observe, with no "a.awake" in the result.
    tree.a->setActive(false);
    g_events.clear();
    tree.ra->onEnableDo = [&] { tree.b->setActive(true); };
    tree.a->setActive(true);
    // B's events nest inside A's activation and appear once each.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.enable", "b.awake", "b.enable"}));
}
