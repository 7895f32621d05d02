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
        in.field("id", id)
            .field("description", description)
            .field("itemName", itemName)
            .field("image", image)
            .field("achievemenEnum", achievemenEnum)
            .field("isAchieved", isAchieved)
            .field("isUnlocked", isUnlocked)
            .field("isUnlockedWithDrop", isUnlockedWithDrop)
            .field("dropsRequiredToUnlock", dropsRequiredToUnlock);
    }
};

}  // namespace bk
