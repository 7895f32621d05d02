// The achievement flag setters of DataManager. The rules decide; these only change the flags
// of the first achievement in the list with that rule (none: nothing changes).

#include "model/AchievementManager.h"
#include "model/DataManager.h"

namespace bk {

void DataManager::SetIsAchievedToTrueForAchivement(AchievementEnums achievement) {
    if (Achievement* a = GetAchivementByEnum(achievement)) a->isAchieved = true;
}

void DataManager::SetIsNotAchievedToTrueForAchivement(AchievementEnums achievement) {
    if (Achievement* a = GetAchivementByEnum(achievement)) a->isAchieved = false;
}

void DataManager::SetIsUnlockedToTrueForAchivement(AchievementEnums achievement) {
    Achievement* a = GetAchivementByEnum(achievement);
    if (!a) return;
    a->isAchieved = true;
    a->isUnlocked = true;
    if (achievementManager) achievementManager->SetAchivementJsonDataToTrue(achievement);
}

}  // namespace bk
