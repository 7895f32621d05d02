/*
 * Keeps two snapshots of which control lies where, before and after the last change of the shown
 * elements, and judges a press by comparing them. A cheap stamp of the tree decides when a new
 * snapshot is due.
 */
#include "engine/ui/reveal_guard.h"

#include "engine/scene/element.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/hasher.h"
#include "engine/ui/hit_test.h"

namespace bk::ui {

namespace {

// Which elements are shown, in which order: cheap enough for every frame.
std::uint64_t shownStamp(const Element& root) {
    Hasher h;
    thread_local std::vector<const Element*> level, next;
    Element::walkShown(root, level, next, [&](const Element& e) {
        h.add(e.activeSelf() ? static_cast<const void*>(&e) : nullptr);
    });
    return h.value();
}

}  // namespace

std::vector<RevealGuard::Spot> RevealGuard::spotsOf(const CanvasLayout& layout) {
    std::vector<Spot> spots;
    for (const LayoutNode& n : layout.nodes()) {
        if (takesPointer(*n.element)) spots.push_back({n.box, n.clip, clickTarget(n.element)});
    }
    return spots;
}

const void* RevealGuard::controlAt(const std::vector<Spot>& spots, float x, float y) {
    for (auto it = spots.rbegin(); it != spots.rend(); ++it) {
        // A spot without a control still ends the search, so a picture hides the button beneath
        // it.
        if (it->box.contains(x, y) && it->clip.contains(x, y)) return it->control;
    }
    return nullptr;
}

void RevealGuard::observe(const Element& root, const std::function<const CanvasLayout&()>& layout, double now) {
    std::uint64_t stamp = shownStamp(root);
    if (seen_ && stamp == stamp_) return;
    bool first = !seen_;
    seen_ = true;
    stamp_ = stamp;
    before_ = std::move(shown_);
    shown_ = spotsOf(layout());
    // The first look is no change, so the time stays at minus infinity and nothing is held back.
    if (!first) changedAt_ = now;
}

void RevealGuard::remember(const CanvasLayout& layout) {
    if (seen_) shown_ = spotsOf(layout);
}

bool RevealGuard::justRevealed(const Element* target, float x, float y, double now) const {
    // After a change at 10.0 a press at 10.2 is still compared, one at 10.5 passes.
    if (!target || now - changedAt_ >= kSettle) return false;
    return controlAt(before_, x, y) != target;
}

}  // namespace bk::ui
