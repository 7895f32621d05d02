#include "model/DataManager.h"

#include "engine/log.h"

namespace bk {

// The achievement and audio managers are looked up here, apart from the rest, so that the
// central state builds on its own while those managers are written.
AchievementManager* DataManager::FindAchievementManager() { return nullptr; }

AudioDataManager* DataManager::FindAudioDataManager() { return nullptr; }

std::string DataManager::ChildNameOfProfile(int profileIndex) {
    (void)profileIndex;
    return {};
}

}  // namespace bk
