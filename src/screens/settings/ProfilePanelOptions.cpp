// The options tab: five switches, the lullaby choice with its preview, and storing them.
#include "audio/AudioManager.h"
#include "engine/scene/element.h"
#include "model/DataManager.h"
#include "common/TileLook.h"
#include "screens/settings/ProfilePanel.h"
#include "storage/PlayerPrefsManager.h"

namespace bk {

namespace {
// Clicks on this tab change flags in dataManager and swap the matching picture at once; nothing
// here is written to storage until StoreSettings copies the flags to PlayerPrefsManager.
// ShowSwitchPictures goes the other way and draws the switches from the flags. The four lullaby
// buttons share ChooseLullaby, which starts a preview and sets isLullabieListening.
// EndLullabyPreview uses up that flag, so it has to run when the tab is left, as
// OnClickTabListening does.
constexpr const char* kSwitchOn = "Sprites/option_on";
constexpr const char* kSwitchOff = "Sprites/option_off";
constexpr const char* kMarkOn = "Sprites/oval_on";
constexpr const char* kMarkOff = "Sprites/oval_off";
// Looked up from optionsPanel, so the path must follow the layout's nesting exactly.
constexpr const char* kLockScreenImage = "Scroll View/Viewport/Content/OptionsHolder/Button_LockScreen/Image";

void ShowSwitch(Element* picture, bool on) { tile::setPicture(picture, on ? kSwitchOn : kSwitchOff); }
Element* ImageOf(Element* button) { return button ? button->get("Image") : nullptr; }
std::int32_t Stored(bool value) { return value ? 1 : 0; }
}  // namespace

Element* ProfilePanel::LockScreenSwitch() const { return optionsPanel ? optionsPanel->get(kLockScreenImage) : nullptr; }

// Reads dataManager without a null check, unlike the click handlers, so it may be called only once
// the managers are found.
void ProfilePanel::ShowSwitchPictures() {
    ShowSwitch(ImageOf(backgroundMusicButton), dataManager->isBackgroundMusicEnabled);
    ShowSwitch(ImageOf(relaxingMusicButton), dataManager->isRelaxingMusicOn);
    ShowSwitch(LockScreenSwitch(), dataManager->isLockScreen);
    ShowSwitch(ImageOf(introButton), dataManager->isIntroOptionActive);
    ShowSwitch(ImageOf(autoplayButton), dataManager->isAutoplayingOn);
}

// No lullaby chosen (a value this screen never sets) leaves the marks as they are.
void ProfilePanel::ShowLullabyMarks(LullabiesEnum chosen) {
    struct Mark {
        Element* button;
        LullabiesEnum lullaby;
    };
    const Mark marks[] = {{shortLulButton, LullabiesEnum::ShortLullaby},
                          {longLulButton, LullabiesEnum::LongLullaby},
                          {soloGuitarLulButton, LullabiesEnum::GuitarLullaby},
                          {dreamWorldLulButton, LullabiesEnum::DreamWorldLullaby}};
    // Checked before any picture is touched: with an unknown value the loop below would turn all
    // four marks off. For GuitarLullaby the third button gets the filled mark and the other three
    // the empty one.
    bool known = false;
    for (const Mark& m : marks) known = known || m.lullaby == chosen;
    if (!known) return;
    for (const Mark& m : marks) tile::setPicture(ImageOf(m.button), m.lullaby == chosen ? kMarkOn : kMarkOff);
}

// ---- Switches -----------------------------------------------------------------------------

void ProfilePanel::OnClickBackgroundMusic() {
    if (!dataManager) return;
    if (!dataManager->isBackgroundMusicEnabled) {
        ShowSwitch(ImageOf(backgroundMusicButton), true);
        // Set before playback is asked for, so the flag already says on while PlayBackgroundMusic
        // runs.
        dataManager->isBackgroundMusicEnabled = true;
        if (audioManager) audioManager->PlayBackgroundMusic();
    } else {
        if (audioManager) audioManager->StopBackgroundMusic();
        ShowSwitch(ImageOf(backgroundMusicButton), false);
        dataManager->isBackgroundMusicEnabled = false;
    }
}

// The other four only change the setting; the feature reads it when it is next used.
void ProfilePanel::OnClickAutoplay() {
    if (!dataManager) return;
    // The picture takes the negated flag before the flag itself flips. With autoplay on, it shows
    // off and then the flag becomes false; in the reverse order the picture would show the old
    // state.
    ShowSwitch(ImageOf(autoplayButton), !dataManager->isAutoplayingOn);
    dataManager->isAutoplayingOn = !dataManager->isAutoplayingOn;
}

// Switching off leaves lullabyType and its mark alone, so the choice is still there when the
// switch goes on again.
void ProfilePanel::OnClickRelaxingMusic() {
    if (!dataManager) return;
    ShowSwitch(ImageOf(relaxingMusicButton), !dataManager->isRelaxingMusicOn);
    dataManager->isRelaxingMusicOn = !dataManager->isRelaxingMusicOn;
}

void ProfilePanel::OnClickLockScreenOption() {
    if (!dataManager) return;
    ShowSwitch(LockScreenSwitch(), !dataManager->isLockScreen);
    dataManager->isLockScreen = !dataManager->isLockScreen;
}

void ProfilePanel::OnClickIntroButton() {
    if (!dataManager) return;
    ShowSwitch(ImageOf(introButton), !dataManager->isIntroOptionActive);
    dataManager->isIntroOptionActive = !dataManager->isIntroOptionActive;
}

// ---- Lullabies ----------------------------------------------------------------------------

void ProfilePanel::OnClickShortLulButton() { ChooseLullaby(LullabiesEnum::ShortLullaby); }
void ProfilePanel::OnClicLongLulButton() { ChooseLullaby(LullabiesEnum::LongLullaby); }
void ProfilePanel::OnClickSoloGuitarLulButton() { ChooseLullaby(LullabiesEnum::GuitarLullaby); }
void ProfilePanel::OnClickDreamWorldLulButton() { ChooseLullaby(LullabiesEnum::DreamWorldLullaby); }

// Choosing a lullaby also turns relaxing music on, and lets the parent hear it at once.
void ProfilePanel::ChooseLullaby(LullabiesEnum lullaby) {
    if (!dataManager) return;
    dataManager->lullabyType = lullaby;
    ShowLullabyMarks(lullaby);
    ShowSwitch(ImageOf(relaxingMusicButton), true);
    dataManager->isRelaxingMusicOn = true;
    // Set even without an audio manager; EndLullabyPreview then just clears it.
    // isBackgroundMusicEnabled stays untouched, so the preview does not alter the parent's music
    // setting.
    isLullabieListening = true;
    if (!audioManager) return;
    audioManager->StopBackgroundMusic();
    audioManager->PlayLullabiesMusic(lullaby);
}

// The preview shares the background music's player: the menu music takes it back (when its
// switch is on).
void ProfilePanel::EndLullabyPreview() {
    // Without this guard, leaving the tab would ask for the menu music again even when no preview
    // had played.
    if (!isLullabieListening) return;
    if (audioManager) audioManager->PlayBackgroundMusic();
    isLullabieListening = false;
}

// ---- Storing ------------------------------------------------------------------------------

void ProfilePanel::SaveProfileSettings() {
    StoreSettings();
    RemoveProfileRows();
}

// In this order, each setter reaching the disk at once.
void ProfilePanel::StoreSettings() {
    // With no data manager nothing is written, and the values stored earlier stay;
    // SaveProfileSettings still removes the rows.
    if (!dataManager) return;
    PlayerPrefsManager::SetAutoplay(Stored(dataManager->isAutoplayingOn));
    PlayerPrefsManager::SetBackgroundMusic(Stored(dataManager->isBackgroundMusicEnabled));
    PlayerPrefsManager::SetIntro(Stored(dataManager->isIntroOptionActive));
    PlayerPrefsManager::SetRelaxing(Stored(dataManager->isRelaxingMusicOn));
    // Stored as the enum's number, so renumbering LullabiesEnum would change what an already saved
    // choice means.
    PlayerPrefsManager::SetLullaby(static_cast<std::int32_t>(dataManager->lullabyType));
    PlayerPrefsManager::SetLockScreen(Stored(dataManager->isLockScreen));
    PlayerPrefsManager::SetVolumeCeiling(dataManager->volumeCeiling);
}

}  // namespace bk
