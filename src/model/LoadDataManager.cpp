#include "model/LoadDataManager.h"

#include <algorithm>
#include <string>

#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "storage/Preferences.h"

namespace bk {

namespace {

void readInt(const PreferenceStore& store, std::string_view key, std::int32_t& field) {
    std::string k(key);
    if (store.hasKey(k)) field = store.getInt(k);
}

void readBool(const PreferenceStore& store, std::string_view key, bool& field) {
    std::string k(key);
    if (store.hasKey(k)) field = store.getInt(k) != 0;
}

void readLullaby(const PreferenceStore& store, LullabiesEnum& field) {
    std::string k(prefKey(Pref::Lullaby));
    if (!store.hasKey(k)) return;
    int stored = store.getInt(k);
    switch (stored) {
        case 0: case 1: case 3: case 4: field = static_cast<LullabiesEnum>(stored); break;
        default:
            Log::error("WRong enum type");
            field = LullabiesEnum::ShortLullaby;
    }
}

// Kept within what the settings screen can set; anything else came from outside the app.
void readVolumeCeiling(const PreferenceStore& store, std::int32_t& field) {
    std::string k(prefKey(Pref::VolumeCeiling));
    if (!store.hasKey(k)) return;
    std::int32_t stored = store.getInt(k);
    field = std::clamp(stored, DataManager::kLowestVolumeCeiling, DataManager::kHighestVolumeCeiling);
    if (field != stored) {
        Log::warning("Stored volumeCeiling " + std::to_string(stored) + " is out of range; using " +
                     std::to_string(field));
    }
}

}  // namespace

void LoadDataManager::awake() { dataManager = scene().manager<DataManager>(); }

void LoadDataManager::start() {
    if (dataManager) LoadPreferences(engine().platform().prefs, *dataManager);
}

void LoadDataManager::LoadPreferences(const PreferenceStore& store, DataManager& d) {
    readInt(store, prefKey(Pref::Points), d.storyPoints);
    readBool(store, prefKey(Pref::BackgroundMusic), d.isBackgroundMusicEnabled);
    readBool(store, prefKey(Pref::Autoplay), d.isAutoplayingOn);
    readBool(store, prefKey(Pref::Relaxing), d.isRelaxingMusicOn);
    readBool(store, prefKey(Pref::Intro), d.isIntroOptionActive);
    readBool(store, prefKey(Pref::LockScreen), d.isLockScreen);
    readBool(store, prefKey(Pref::Tutorial), d.isTutorialBeenPlayed);
    readLullaby(store, d.lullabyType);
    readBool(store, prefKey(Pref::SharedOnce), d.isSharedOnce);
    readBool(store, prefKey(Pref::IsRated), d.isRated);
    readInt(store, prefKey(Pref::ActiveProfileIndex), d.activeProfileIndex);
    readBool(store, prefKey(Pref::NewStuffPanel), d.isNewStuffPanelShownOnce);
    readBool(store, prefKey(Pref::DropsPanel), d.isDropsPanelShownOnce);
    readBool(store, prefKey(Pref::SilentWarningPanel), d.isSilentWarningPanelShownOnce);
    readBool(store, prefKey(Pref::PersPopoutChecked), d.isPersBookChecked);
    readBool(store, prefKey(Pref::PresentBoxChecked), d.isPresentBoxChecked);
    readBool(store, prefKey(Pref::BackgroundModeChecked), d.isBackgroudModeBoxChecked);
    readVolumeCeiling(store, d.volumeCeiling);
}

}  // namespace bk
