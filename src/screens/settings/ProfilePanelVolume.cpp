// The loudest the app may play. A parent's setting: the slider takes no drag until the adult
// gate has passed (its lock button opens the gate), and it locks again when the screen is hidden.
#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "engine/scene/element.h"
#include "model/DataManager.h"
#include "common/TileLook.h"
#include "screens/settings/ProfilePanel.h"
#include "storage/PlayerPrefsManager.h"

namespace bk {

namespace {
constexpr const char* kLockedCaption = "Otključaj";
constexpr const char* kUnlockedCaption = "Otključano";
}  // namespace

void ProfilePanel::ShowVolumeCeiling() {
    if (!dataManager) return;
    if (volumeCeilingSlider && volumeCeilingSlider->slider) {
        SliderFacet& s = *volumeCeilingSlider->slider;
        s.min = float(DataManager::kLowestVolumeCeiling);
        s.max = float(DataManager::kHighestVolumeCeiling);
        s.value = float(dataManager->volumeCeiling);
    }
    tile::setText(volumeCeilingText, std::to_string(dataManager->volumeCeiling) + " %");
}

void ProfilePanel::LockVolumeCeiling(bool locked) {
    isVolumeCeilingUnlocked = !locked;
    if (volumeCeilingSlider && volumeCeilingSlider->slider) volumeCeilingSlider->slider->interactable = !locked;
    tile::setInteractable(volumeCeilingLockButton, locked);
    tile::setText(volumeCeilingLockButton ? volumeCeilingLockButton->get("Text") : nullptr,
                  locked ? kLockedCaption : kUnlockedCaption);
}

void ProfilePanel::OnClickUnlockVolumeCeiling() {
    isVolumeCeilingClicked = true;
    isFirstLinkClicked = false;
    isSecondLinkClicked = false;
    ShowGateInstruction(kGateUnlocksVolume);
    gate_.Open(*this, parentalControlPanel);
}

void ProfilePanel::UnlockVolumeCeilingAfterParental() {
    gate_.Close();
    isVolumeCeilingClicked = false;
    LockVolumeCeiling(false);
}

// While the slider moves: heard at once, so that the parent can judge it.
void ProfilePanel::OnChangeVolumeCeiling() {
    if (!dataManager || !volumeCeilingSlider || !volumeCeilingSlider->slider) return;
    if (!isVolumeCeilingUnlocked) return;
    float value = volumeCeilingSlider->slider->value;
    long percent = std::isfinite(value) ? std::lround(value) : DataManager::kHighestVolumeCeiling;
    dataManager->volumeCeiling = std::int32_t(std::clamp<long>(percent, DataManager::kLowestVolumeCeiling,
                                                               DataManager::kHighestVolumeCeiling));
    tile::setText(volumeCeilingText, std::to_string(dataManager->volumeCeiling) + " %");
    if (audioManager) audioManager->ApplyVolumeCeiling();
}

// Once the finger lifts the choice is on disk.
void ProfilePanel::OnEndDragVolumeCeiling() {
    if (!dataManager || !isVolumeCeilingUnlocked) return;
    OnChangeVolumeCeiling();
    PlayerPrefsManager::SetVolumeCeiling(dataManager->volumeCeiling);
}

}  // namespace bk
