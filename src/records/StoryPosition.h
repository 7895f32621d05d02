#pragma once
// Where a child left a story before its end, so that the player can go on from there.

#include "engine/inspect.h"

namespace bk {

struct StoryPosition {
    int child = 0;      // profile position
    int storyType = 0;  // the track numbering (Bible 6, Greek 7)
    int storyId = 0;
    float position = 0;  // seconds into the recording
    float length = 0;    // the recording's length then (a personalised one differs per child)

    bool sameStory(int c, int type, int id) const { return child == c && storyType == type && storyId == id; }
    bool operator==(const StoryPosition&) const = default;

    void describe(Inspector& in) {
        in.BK_FIELD(child).BK_FIELD(storyType).BK_FIELD(storyId)
            .BK_FIELD(position).BK_FIELD(length);
    }
};

}  // namespace bk
