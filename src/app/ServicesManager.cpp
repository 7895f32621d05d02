/*
 * Looks up the achievement and data managers on the ScriptsManager object at start and keeps the
 * pointers.
 */
#include "app/ServicesManager.h"

#include "engine/scene.h"
#include "model/AchievementManager.h"
#include "model/DataManager.h"

namespace bk {

void ServicesManager::start() {
    achievementManager = scene().findOn<AchievementManager>("ScriptsManager");
    dataManager = scene().findOn<DataManager>("ScriptsManager");
}

}  // namespace bk
