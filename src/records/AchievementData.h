#pragma once
// The stored claim flags: one per achievement that has a rule, plus the last one claimed.
// Member names are the names written in the achievement file.

#include <array>

#include "engine/inspect.h"
#include "records/Enums.h"

namespace bk {

struct AchievementData {
    bool unlockWith1DropUnlocked = false;
    bool unlockWith10DropsUnlocked = false;
    bool unlockWith15DropsUnlocked = false;
    bool unlockWith20DropsUnlocked = false;
    bool unlockWith30DropsUnlocked = false;
    bool unlockWith40DropsUnlocked = false;
    bool unlockWith50DropsUnlocked = false;
    bool listenAllClassicStoriesUnlocked = false;
    bool listenAllPersonalizedStoriesUnlocked = false;
    bool listenAllWorldStoriesUnlocked = false;
    bool listenAllOriginalStoriesUnlocked = false;
    bool listenAllStoriesForTheYoungestUnlocked = false;
    bool listen10ClassicStoriesUnlocked = false;
    bool listen10PersonalizedStoriesUnlocked = false;
    bool listen10WorldStoriesUnlocked = false;
    bool listen10OriginalStoriesUnlocked = false;
    bool listen10StoriesForTheYoungestUnlocked = false;
    bool listenAtLeastOneFromEveryCategoryUnlocked = false;
    bool listenAtLeastOneChristmasStoryUnlocked = false;
    bool listenBothMaleAndFemalePersonalizedStoryUnlocked = false;
    bool listenAtLeastTwoTimesChangeableStoryUnlocked = false;
    bool listenBothNormalAndPersonalizedRedRidingHoodUnlocked = false;
    bool listenBothNormalAndPersonalizedThreeLittlePigiesUnlocked = false;
    bool listenBothNormalAndPersonalizedAlladinUnlocked = false;
    bool listenBothNormalAndPersonalizedUnbeliavebleEventUnlocked = false;
    bool listenAllBrotherGrimmStoriesUnlocked = false;
    bool listenAllAndersonStoriesUnlocked = false;
    bool listenAtLeastOneBibleStoryUnlocked = false;
    bool listenAtLeastOneGreekStoryUnlocked = false;
    AchievementEnums latestAchivementUnlocked = AchievementEnums::None;

    // The flag of that achievement; null for achievements without one (0 to 6, None).
    bool* flagFor(AchievementEnums achievement);
    const bool* flagFor(AchievementEnums achievement) const;

    bool operator==(const AchievementData&) const = default;
    void describe(Inspector& in);
};

// One stored flag: which achievement it belongs to and its member name.
struct AchievementFlag {
    AchievementEnums achievement;
    const char* name;
    bool AchievementData::*member;
};

constexpr std::size_t kAchievementFlagCount = 29;

// The flags in member order (the order of the file).
const std::array<AchievementFlag, kAchievementFlagCount>& achievementFlagsInFileOrder();
// The flags in rule order, which is also the order claims are restored in at start.
const std::array<AchievementFlag, kAchievementFlagCount>& achievementFlagsInRuleOrder();

}  // namespace bk
