#pragma once
// What a locked achievement tile shows: progress towards its target as a counter and a meter.

#include <string>

#include "engine/inspect.h"

namespace bk {

struct AchievementProgress {
    // False for achievements whose tile shows no progress (the listen-count ones, None).
    bool shown = false;
    int progress = 0;  // x
    int target = 0;    // y
    // First number of the counter: x, or x capped at y where the tile caps it.
    int counterValue = 0;
    // Meter fill in 0..1. A target of 0 (say, a category whose every story is hidden) has
    // nothing left to do and shows full rather than dividing by zero.
    float fill = 0;

    // "x / y"
    std::string counterText() const { return std::to_string(counterValue) + " / " + std::to_string(target); }

    void describe(Inspector& in) {
        in.BK_FIELD(shown)
            .BK_FIELD(progress)
            .BK_FIELD(target)
            .BK_FIELD(counterValue)
            .BK_FIELD(fill)
            .computed("counterText", [this] { return Json(counterText()); });
    }
};

}  // namespace bk
