#pragma once
// One child's listening on one calendar day: seconds heard and the listens counted per story.

#include <vector>

#include "engine/inspect.h"

namespace bk {

struct StoryListens {
    int storyType = 0;  // the track numbering (Bible 6, Greek 7)
    int storyId = 0;
    int count = 0;
    bool operator==(const StoryListens&) const = default;

    void describe(Inspector& in) { in.BK_FIELD(storyType).BK_FIELD(storyId).BK_FIELD(count); }
};

struct ListeningDay {
    int child = 0;  // profile position
    int day = 0;    // local calendar day, 1970-01-01 = 0
    int seconds = 0;
    std::vector<StoryListens> listens;
    bool operator==(const ListeningDay&) const = default;

    void describe(Inspector& in) {
        in.BK_FIELD(child).BK_FIELD(day).BK_FIELD(seconds).BK_FIELD(listens);
    }
};

}  // namespace bk
