#pragma once
// One record of the favourites file, between reading it and rebuilding the list.

#include <cstdint>

#include "engine/inspect.h"

namespace bk {

struct FavoriteList {
    std::int32_t profileId = 0;
    std::int32_t storyId = 0;
    std::int32_t storyType = 0;  // track numbering (Bible 6, Greek 7)

    bool operator==(const FavoriteList&) const = default;

    void describe(Inspector& in) {
        in.BK_FIELD(profileId).BK_FIELD(storyId).BK_FIELD(storyType);
    }
};

}  // namespace bk
