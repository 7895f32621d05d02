/*
 * Finds the helper components on the scene's ScriptsManager object and turns a profile's position
 * into the child's name. The name goes from position to profile, then by its nameIndex to the
 * text.
 */
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/AchievementManager.h"
#include "model/DataManager.h"
#include "model/ProfileNames.h"

namespace bk {

AchievementManager* DataManager::FindAchievementManager() {
    return scene().findOn<AchievementManager>("ScriptsManager");
}

ProfileNames* DataManager::FindAudioDataManager() {
    return scene().findOn<ProfileNames>("ScriptsManager");
}

// The display text of the name the profile at that position has chosen.
std::string DataManager::ChildNameOfProfile(int profileIndex) {
    const Profile* profile = ProfileAt(profileIndex);
    if (!profile) return {};
    // Missing name data and an unknown name id both end in the warning and an empty name.
    const std::string* name = audioDataManager ? audioDataManager->ProfileNameText(profile->nameIndex) : nullptr;
    if (!name) {
        Log::warning("No name with id " + std::to_string(profile->nameIndex) + " for profile " +
                     std::to_string(profileIndex));
        return {};
    }
    return *name;
}

}  // namespace bk
