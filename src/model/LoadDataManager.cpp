/*
 * Fills DataManager from the preference store once, at start. awake() finds the target and start()
 * hands it with the store to the static LoadPreferences, which can also be called without the
 * component. Each helper overwrites its field only when the key exists, so the defaults set in
 * DataManager stand for keys never written. The lullaby and the volume ceiling are also checked
 * against the values allowed here.
 */
#include "model/LoadDataManager.h"

#include <algorithm>
#include <string>

#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "storage/PlayerPrefsManager.h"

namespace bk {

namespace {

void readInt(const PreferenceStore& store, std::string_view key, std::int32_t& field) {
    std::string k(key);
    if (store.hasKey(k)) field = store.getInt(k);
}

void readBool(const PreferenceStore& store, std::string_view key, bool& field) {
    std::string k(key);
    // Flags are stored as integers, and any value other than 0 reads as true.
    if (store.hasKey(k)) field = store.getInt(k) != 0;
}

void readLullaby(const PreferenceStore& store, LullabiesEnum& field) {
    std::string k(prefkeys::lullaby);
    if (!store.hasKey(k)) return;
    int stored = store.getInt(k);
    // The number is checked before the cast, so an unlisted one such as 99 is logged and becomes
    // ShortLullaby instead of an enum value without a name.
    switch (stored) {
        case 0: case 1: case 3: case 4: field = static_cast<LullabiesEnum>(stored); break;
        default:
            Log::error("WRong enum type");
            field = LullabiesEnum::ShortLullaby;
    }
}

// Kept within what the settings screen can set; anything else came from outside the app.
void readVolumeCeiling(const PreferenceStore& store, std::int32_t& field) {
    std::string k(prefkeys::volumeCeiling);
    // Leaves before the clamp, so a missing key does not touch the default.
    if (!store.hasKey(k)) return;
    // The raw number is kept to tell whether the clamp changed it and to name it in the warning.
    // The store itself is not corrected here.
    std::int32_t stored = store.getInt(k);
    field = std::clamp(stored, DataManager::kLowestVolumeCeiling, DataManager::kHighestVolumeCeiling);
    if (field != stored) {
        Log::warning("Stored volumeCeiling " + std::to_string(stored) + " is out of range; using " +
                     std::to_string(field));
    }
}

}  // namespace

void LoadDataManager::awake() { dataManager = scene().findOn<DataManager>("ScriptsManager"); }

void LoadDataManager::start() {
    // Without a DataManager on that object nothing is loaded and its absence is not reported.
    if (dataManager) LoadPreferences(engine().platform().prefs, *dataManager);
}

void LoadDataManager::LoadPreferences(const PreferenceStore& store, DataManager& d) {
    readInt(store, prefkeys::points, d.storyPoints);
    readBool(store, prefkeys::backgroundMusic, d.isBackgroundMusicEnabled);
    readBool(store, prefkeys::autoplay, d.isAutoplayingOn);
    readBool(store, prefkeys::relaxing, d.isRelaxingMusicOn);
    readBool(store, prefkeys::intro, d.isIntroOptionActive);
    readBool(store, prefkeys::lockScreen, d.isLockScreen);
    readBool(store, prefkeys::tutorial, d.isTutorialBeenPlayed);
    readLullaby(store, d.lullabyType);
    readBool(store, prefkeys::sharedOnce, d.isSharedOnce);
    readBool(store, prefkeys::isRated, d.isRated);
    readInt(store, prefkeys::activeProfileIndex, d.activeProfileIndex);
    readBool(store, prefkeys::newStuffPanel, d.isNewStuffPanelShownOnce);
    readBool(store, prefkeys::dropsPanel, d.isDropsPanelShownOnce);
    readBool(store, prefkeys::silentWarningPanel, d.isSilentWarningPanelShownOnce);
    readBool(store, prefkeys::persPopout, d.isPersBookChecked);
    readBool(store, prefkeys::presentBox, d.isPresentBoxChecked);
    readBool(store, prefkeys::backgroundMode, d.isBackgroudModeBoxChecked);
    readVolumeCeiling(store, d.volumeCeiling);
}

}  // namespace bk
