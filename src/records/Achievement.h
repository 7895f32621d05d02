#pragma once
// One achievement tile: configured content plus the two run-time flags.

#include <cstdint>
#include <string>

#include "engine/inspect.h"
#include "records/AchievementEnums.h"

namespace bk {

struct Achievement {
    std::int32_t id = 0;  // equals the position in the list
    std::string description;
    std::string itemName;
    std::string image;  // picture resource path
    AchievementEnums achievemenEnum = AchievementEnums::None;
    bool isAchieved = false;
    bool isUnlocked = false;
    bool isUnlockedWithDrop = false;
    std::int32_t dropsRequiredToUnlock = 0;

    void describe(Inspector& in) {
        in.BK_FIELD(id)
            .BK_FIELD(description)
            .BK_FIELD(itemName)
            .BK_FIELD(image)
            .BK_FIELD(achievemenEnum)
            .BK_FIELD(isAchieved)
            .BK_FIELD(isUnlocked)
            .BK_FIELD(isUnlockedWithDrop)
            .BK_FIELD(dropsRequiredToUnlock);
    }
};

}  // namespace bk
