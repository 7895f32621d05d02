/*
 * Keeps at most one resume point per child and story in a flat list and writes the list to its
 * file when it changes. StoryLeftAt adds, updates or removes an entry; ResumeTime and KeptFraction
 * both read through KeptPosition and give 0 when there is none. Saving waits until start() has
 * loaded the file.
 */
#include "model/StoryPositionManager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "storage/StoryPositionFile.h"

namespace bk {

void StoryPositionManager::describe(Inspector& in) {
    in.field("storyPositions", storyPositions);
    in.op("ResumeTime", &StoryPositionManager::ResumeTime)
        .op("KeptFraction", &StoryPositionManager::KeptFraction)
        .op("StoryLeftAt", &StoryPositionManager::StoryLeftAt)
        .op("ForgetChild", &StoryPositionManager::ForgetChild);
}

void StoryPositionManager::start() {
    storyPositions = StoryPositionFile(engine().platform().files).load();
    loaded_ = true;
}

std::optional<StoryPosition> StoryPositionManager::KeptPosition(int child, int storyType, int storyId) const {
    for (const StoryPosition& p : storyPositions) {
        // Returns a copy, so a caller may hold it while the list changes.
        if (p.sameStory(child, storyType, storyId)) return p;
    }
    return std::nullopt;
}

float StoryPositionManager::ResumeTime(int child, int storyType, int storyId) const {
    auto kept = KeptPosition(child, storyType, storyId);
    // A position of 95 resumes at 85. The lower bound matters for small positions read from the
    // file, which would otherwise give a negative time.
    return kept ? std::max(0.0f, kept->position - kStartBefore) : 0.0f;
}

float StoryPositionManager::KeptFraction(int child, int storyType, int storyId) const {
    auto kept = KeptPosition(child, storyType, storyId);
    // The length test prevents a division by zero; 150 of 600 gives 0.25.
    return kept && kept->length > 0 ? std::clamp(kept->position / kept->length, 0.0f, 1.0f) : 0.0f;
}

void StoryPositionManager::StoryLeftAt(int child, int storyType, int storyId, float position, float length) {
    // NaN would fail both comparisons below and so erase a good position.
    if (!std::isfinite(position) || !std::isfinite(length)) return;
    // For a length of 600 this keeps positions above 30 and below 570. A recording of 60 or less
    // can never have one.
    bool keep = position > kKeptFromEnds && length - position > kKeptFromEnds;
    auto at = std::find_if(storyPositions.begin(), storyPositions.end(),
                           [&](const StoryPosition& p) { return p.sameStory(child, storyType, storyId); });
    if (!keep) {
        if (at == storyPositions.end()) return;
        storyPositions.erase(at);
    } else if (at != storyPositions.end()) {
        // Leaving at the same spot again needs no write.
        if (at->position == position && at->length == length) return;
        at->position = position;
        at->length = length;
    } else {
        storyPositions.push_back({child, storyType, storyId, position, length});
    }
    Save();
}

void StoryPositionManager::ForgetChild(int child) {
    // Erase first, then shift: the next child takes over this number and would lose its positions
    // if the order were swapped.
    std::erase_if(storyPositions, [child](const StoryPosition& p) { return p.child == child; });
    for (StoryPosition& p : storyPositions) {
        if (p.child > child) --p.child;
    }
    Save();
}

void StoryPositionManager::Save() {
    // Before the file was read nothing may be written over it.
    if (!loaded_) return;
    StoryPositionFile(engine().platform().files).save(storyPositions);
}

}  // namespace bk
