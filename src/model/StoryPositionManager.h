#pragma once
// Where each child left each story before its end, so that the next evening goes on from
// there. A position is kept only when it is more than kKeptFromEnds from both ends of the
// recording; hearing a story to its end forgets it.

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "records/StoryPosition.h"

namespace bk {

class StoryPositionManager final : public Component {
public:
    std::string_view typeName() const override { return "StoryPositionManager"; }
    void describe(Inspector& in) override;
    void start() override;

    static constexpr float kKeptFromEnds = 30;
    // The player goes back this far before a kept position, so that the child hears again
    // what it may have missed while falling asleep.
    static constexpr float kStartBefore = 10;

    std::vector<StoryPosition> storyPositions;

    // The kept position of the child's story, if any.
    std::optional<StoryPosition> KeptPosition(int child, int storyType, int storyId) const;
    // Where the player starts it: kStartBefore before the kept position; 0 without one.
    float ResumeTime(int child, int storyType, int storyId) const;
    // How far the child got, 0..1 (0 without a kept position), for the tiles.
    float KeptFraction(int child, int storyType, int storyId) const;
    // The story was left at `position` of a recording of `length`: kept or forgotten by the
    // rule above, and saved when that changed anything.
    void StoryLeftAt(int child, int storyType, int storyId, float position, float length);
    // A deleted profile's positions go; the later profiles' move down one place.
    void ForgetChild(int child);

private:
    void Save();
    bool loaded_ = false;
};

}  // namespace bk
