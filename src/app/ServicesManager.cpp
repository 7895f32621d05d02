#include "app/ServicesManager.h"

#include "engine/scene/scene.h"
#include "model/AchievementManager.h"
#include "model/DataManager.h"

namespace bk {

void ServicesManager::start() {
    achievementManager = scene().findOn<AchievementManager>("ScriptsManager");
    dataManager = scene().findOn<DataManager>("ScriptsManager");
    if (achievementManager)
        achievementManager->onAchievementClaimed = [this](AchievementEnums a) { ReportAchievement(a); };
}

// No games service is linked in, so there is nobody to tell yet.
void ServicesManager::ReportAchievement(AchievementEnums) {}

}  // namespace bk
