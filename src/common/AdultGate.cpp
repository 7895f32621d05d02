/*
 * Shows a panel that must be passed by touch and reports the outcome to a caller that polls it.
 * Open() prepares the panel and starts the arming routine; until that finishes, Check() answers
 * None whatever the touches are. Close() is the common way out, called on Pass, on Cancel and
 * before each reopening.
 */
#include "common/AdultGate.h"

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/element.h"
#include "engine/input.h"

namespace bk {

namespace {

// Where the platform reports no touch screen, the panel says how a mouse passes the gate:
// its "DeskHint" texts show and its "TouchHint" texts go.
void ShowHintsFor(Element& panel, bool touchScreen) {
    std::vector<Element*> stack{&panel};
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        if (e->name() == "DeskHint") e->setActive(!touchScreen);
        else if (e->name() == "TouchHint") e->setActive(touchScreen);
        for (std::size_t i = 0; i < e->childCount(); ++i) stack.push_back(e->child(i));
    }
}

}  // namespace

void AdultGate::Open(Component& owner, Element* panel) {
    // Must come before the new owner and panel are stored: a pending arming is stopped on the
    // owner that started it, and the old panel is hidden.
    Close();
    owner_ = &owner;
    panel_ = panel;
    if (panel_) {
        ShowHintsFor(*panel_, owner.engine().platform().touchScreen);
        panel_->setActive(true);
    }
    arming_ = owner.startRoutine(ArmAfterASecond());
}

Routine AdultGate::ArmAfterASecond() {
    co_await Wait::seconds(1);
    arming_ = {};
    armed_ = true;
}

AdultGate::Verdict AdultGate::Check(const Input& input) {
    if (!armed_) return Verdict::None;
    const auto& touches = input.touches();
    // Only the first touch has to be lifted; the second of two may still be down. Three or more
    // touches give None and leave the gate armed.
    bool firstEnded = !touches.empty() && touches[0].phase == TouchPhase::Ended;
    if (!firstEnded) return Verdict::None;
    if (touches.size() == 2) {
        Close();
        return Verdict::Pass;
    }
    if (touches.size() == 1) {
        Close();
        return Verdict::Cancel;
    }
    return Verdict::None;
}

void AdultGate::Close() {
    if (arming_ && owner_) owner_->stopRoutine(arming_);
    arming_ = {};
    armed_ = false;
    if (panel_) panel_->setActive(false);
}

}  // namespace bk
