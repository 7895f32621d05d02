/*
 * Runs one showing of the profile form from opening to closing. Enabling the element picks the
 * editing or the creation route by dataManager->isEditProfile, so that flag and the profile
 * indices must be set beforehand. Choices go straight into the entry of dataManager->profiles, so
 * confirming saves and activates what is already there, while cancelling has to undo it: an edited
 * entry is overwritten with temporaryProfile, an appended one is removed. Both routes end in
 * FinishAndHide, and the onDisable that follows clears the edit flag and the leftovers of the
 * showing.
 */
#include "screens/profile_form/NewProfilePanel.h"

#include <limits>
#include <string>

#include "audio/AudioDataManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "common/TileLook.h"
#include "screens/profile_form/EntityKinds.h"
#include "screens/settings/ProfilePanel.h"
#include "storage/PlayerPrefsManager.h"
#include "storage/XmlManager.h"
#include "engine/scene/engine.h"
#include "storage/StoreTransaction.h"

namespace bk {

namespace {
constexpr Color kOrange{246, 129, 7, 225};
// These two alphas apply to the delete button's image only; its caption keeps kOrange in both
// states.
constexpr std::uint8_t kDeleteEnabledAlpha = 225;
constexpr std::uint8_t kDeleteDisabledAlpha = 122;
}  // namespace

// Each string is given separately from the member it stands for, so renaming a member here does
// not rename its entry, and a new field or control needs a line of its own.
void NewProfilePanel::describe(Inspector& in) {
    in.field("genderType", genderType)
        .field("currentEntityType", currentEntityType)
        .field("entityButtonIndex", entityButtonIndex)
        .field("currentProfileIndex", currentProfileIndex)
        .field("temporaryProfile", temporaryProfile)
        .field("button0_name_isChanged", button0_name_isChanged)
        .field("button1_hair_isChanged", button1_hair_isChanged)
        .field("button2_happyThought_isChanged", button2_happyThought_isChanged)
        .field("button3_favoriteSport_isChanged", button3_favoriteSport_isChanged)
        .field("button4_favoriteToy_isChanged", button4_favoriteToy_isChanged)
        .field("button5_favoriteFood_isChanged", button5_favoriteFood_isChanged)
        .field("button6_momName_isChanged", button6_momName_isChanged)
        .field("button7_dadName_isChanged", button7_dadName_isChanged)
        .field("button8_bestFriendName_isChanged", button8_bestFriendName_isChanged)
        .field("button9_secondBestFriendName_isChanged", button9_secondBestFriendName_isChanged)
        .field("button10_loveInterestName_isChanged", button10_loveInterestName_isChanged)
        .field("button11_loveInterestHair_isChanged", button11_loveInterestHair_isChanged)
        .field("button12_jobName_isChanged", button12_jobName_isChanged)
        .field("button13_eyeColor_isChanged", button13_eyeColor_isChanged);
    in.field("entityRows", entityRows)
        .field("profileForm", profileForm)
        .field("formScrollView", formScrollView)
        .field("confirmButton", confirmButton)
        .field("deleteButton", deleteButton)
        .field("genderBox", genderBox)
        .field("chooseGenderPanel", chooseGenderPanel)
        .field("entityListPanel", entityListPanel)
        .field("entityListTitle", entityListTitle)
        .field("entityScrollView", entityScrollView)
        .field("svContentObject", svContentObject)
        .field("entityRowTemplate", entityRowTemplate)
        .field("inputField", inputField)
        .field("placeholderText", placeholderText)
        .field("sendNewNameButton", sendNewNameButton)
        .field("childrenObjectsInSv", childrenObjectsInSv)
        .field("deleteProfilePanel", deleteProfilePanel)
        .field("sendNewNamePanel", sendNewNamePanel);

    in.op("OnClickCreateMaleProfile", &NewProfilePanel::OnClickCreateMaleProfile)
        .op("OnClickCreateFemaleProfile", &NewProfilePanel::OnClickCreateFemaleProfile)
        .op("OnClickCloseChooseGenderPanel", &NewProfilePanel::OnClickCloseChooseGenderPanel)
        .op("ReturnButtonIndex", &NewProfilePanel::ReturnButtonIndex)
        .op("OnClickButtonSetActiveEntityPanel", &NewProfilePanel::OnClickButtonSetActiveEntityPanel)
        .op("OnClickAddEntityIndexToProfileIndex", &NewProfilePanel::OnClickAddEntityIndexToProfileIndex)
        .op("OnChangeValueInputFieldSeachingNames", &NewProfilePanel::OnChangeValueInputFieldSeachingNames)
        .op("OnClickCloseEntityListPanel", &NewProfilePanel::OnClickCloseEntityListPanel)
        .op("OnClickCreateProfileAudioData", &NewProfilePanel::OnClickCreateProfileAudioData)
        .op("OnClickCloseProfileCreationPanel", &NewProfilePanel::OnClickCloseProfileCreationPanel)
        .op("OnClickOpenDeleteProfilePanel", &NewProfilePanel::OnClickOpenDeleteProfilePanel)
        .op("OnClickDeleteProfile", &NewProfilePanel::OnClickDeleteProfile)
        .op("OnClickCloseDeleteProfilePanel", &NewProfilePanel::OnClickCloseDeleteProfilePanel)
        .op("OnClickOpenSendNewNamePanel", &NewProfilePanel::OnClickOpenSendNewNamePanel)
        .op("OnClickSendNewName", &NewProfilePanel::OnClickSendNewName)
        .op("OnClickCloseSendNewNamePanel", &NewProfilePanel::OnClickCloseSendNewNamePanel);
}

// ---- First load and each showing ---------------------------------------------------------

void NewProfilePanel::TakeManagers() {
    Scene& s = scene();
    dataManager = s.findOn<DataManager>("ScriptsManager");
    xmlManager = s.findOn<XmlManager>("ScriptsManager");
    audioDataManager = s.findOn<AudioDataManager>("ScriptsManager");
    // The settings screen is needed only to rebuild its list on closing, so a missing one is a
    // warning and the form still works.
    Element* settings = s.findObject("ProfilePanel");
    profilePanel = settings ? settings->component<ProfilePanel>() : nullptr;
    if (!profilePanel) Log::warning("NewProfilePanel: no settings screen; its profile list will not be rebuilt");
}

void NewProfilePanel::awake() {
    TakeManagers();
    WireFormRows();
}

// Pressing a row records its kind, then opens its list.
void NewProfilePanel::WireFormRows() {
    // A wrong number of rows is logged but not fatal: the rows that exist are still wired, each
    // position being taken as the kind.
    if (entityRows.size() != static_cast<std::size_t>(profileform::kKinds))
        Log::error("NewProfilePanel: " + std::to_string(entityRows.size()) + " form rows instead of 14");
    for (std::size_t k = 0; k < entityRows.size(); ++k) {
        Element* button = entityRows[k] ? entityRows[k]->get("Button") : nullptr;
        // A copy for the lambda to capture by value, so each button keeps its own number: the
        // button of row 6 always calls ReturnButtonIndex(6).
        int kind = static_cast<int>(k);
        tile::onClick(button, {tile::code([this, kind] { ReturnButtonIndex(kind); }),
                               tile::code([this] { OnClickButtonSetActiveEntityPanel(); })});
    }
}

void NewProfilePanel::onEnable() {
    // Drawn over the settings screen that opened it, wherever the layout placed the two.
    element().setSiblingIndex(std::numeric_limits<int>::max());
    // EnterEditing and EnterCreation use dataManager without testing it, so this check has to come
    // before them.
    if (!dataManager) {
        Log::error("NewProfilePanel: no DataManager; the form cannot show a profile");
        return;
    }
    if (IsEditing()) EnterEditing();
    else EnterCreation();
    ScrollToTop(formScrollView);
    ScrollToTop(entityScrollView);
}

void NewProfilePanel::EnterEditing() {
    // A copy, not a pointer: the edit may change this very entry, and confirming must still find
    // the words that were loaded before it.
    if (Profile* active = dataManager->ActiveProfile()) loadedAtOpening_ = *active;
    createdProfileIndex_ = -1;
    PrepareForEditing();
    ShowDeleteButton(true);
}

void NewProfilePanel::EnterCreation() {
    int last = static_cast<int>(dataManager->profiles.size()) - 1;
    // The appended profile must be both last and active. With three profiles and
    // activeProfileIndex 2, last is 2 and the index is kept; with activeProfileIndex 0 the result
    // is -1, and cancelling then removes nothing.
    createdProfileIndex_ = dataManager->activeProfileIndex == last ? last : -1;
    if (createdProfileIndex_ < 0)
        Log::error("NewProfilePanel: the new profile is not the last one; cancelling will remove nothing");
    // The active index already points to the blank profile, so the child whose words are in memory
    // is found through temporaryProfileIndex.
    if (Profile* previous = dataManager->ProfileAt(dataManager->temporaryProfileIndex)) loadedAtOpening_ = *previous;
    currentProfileIndex = dataManager->activeProfileIndex;
    tile::show(profileForm, false);
    tile::show(genderBox, false);  // until the gender is chosen
    tile::show(chooseGenderPanel, true);
    ShowDeleteButton(false);
}

// A hidden form edits nothing; panels and list rows of this showing go with it.
void NewProfilePanel::onDisable() {
    // The next showing is therefore a creation unless the flag is set again before the form is
    // enabled.
    if (dataManager) dataManager->isEditProfile = false;
    SetSearchText("");
    DestroyListRows();
    for (Element* panel : {entityListPanel, deleteProfilePanel, sendNewNamePanel}) tile::show(panel, false);
}

void NewProfilePanel::ShowDeleteButton(bool enabled) {
    if (!deleteButton) return;
    tile::setInteractable(deleteButton, enabled);
    if (deleteButton->image) deleteButton->image->color.a = enabled ? kDeleteEnabledAlpha : kDeleteDisabledAlpha;
    if (Element* caption = deleteButton->find("Text"); caption && caption->text) caption->text->color = kOrange;
}

void NewProfilePanel::ScrollToTop(Element* scrollView) {
    if (scrollView && scrollView->scroll) scrollView->scroll->verticalPosition = 1.0f;
}

bool NewProfilePanel::IsEditing() const { return dataManager && dataManager->isEditProfile; }

// The pointer leads into the list itself: writing through it changes the stored profile at once,
// and it must not be kept across adding or removing a profile. An index outside the list gives
// null and an error in the log.
Profile* NewProfilePanel::FormProfile() {
    if (!dataManager) return nullptr;
    auto& profiles = dataManager->profiles;
    if (currentProfileIndex < 0 || currentProfileIndex >= static_cast<int>(profiles.size())) {
        Log::error("NewProfilePanel: no profile at position " + std::to_string(currentProfileIndex));
        return nullptr;
    }
    return &profiles[currentProfileIndex];
}

// One field serves form rows, which put a kind in it, and list rows, which put a position in it.
// Its value is meaningful only to the second action of the same press.
void NewProfilePanel::ReturnButtonIndex(int index) { entityButtonIndex = index; }

// ---- Gender choice (creation) ------------------------------------------------------------

void NewProfilePanel::OnClickCreateMaleProfile() { ChooseGender(GenderEnum::Male); }
void NewProfilePanel::OnClickCreateFemaleProfile() { ChooseGender(GenderEnum::Female); }

void NewProfilePanel::ChooseGender(GenderEnum gender) {
    if (IsEditing()) {
        Log::warning("NewProfilePanel: the gender is chosen only for a new profile");
        return;
    }
    Profile* profile = FormProfile();
    if (!profile) return;
    // The gender is kept twice, as the form's enum and as the profile's stored number. Both are
    // set before the rows are prepared and shown, because the gender decides which rows a child
    // gets.
    genderType = gender;
    profile->genderType = static_cast<std::int32_t>(gender);
    PrepareForCreation();
    ShowRows();
    tile::show(chooseGenderPanel, false);
}

void NewProfilePanel::OnClickCloseChooseGenderPanel() {
    tile::show(chooseGenderPanel, false);
    // A new profile cannot go on without a gender, so closing the choice cancels the whole
    // creation and takes the appended profile away.
    if (!IsEditing()) OnClickCloseProfileCreationPanel();
}

// ---- Confirm, cancel ---------------------------------------------------------------------

void NewProfilePanel::OnClickCreateProfileAudioData() {
    if (!dataManager) return;
    // Only a new profile is tested for completeness; an edited one is accepted as it stands.
    if (!IsEditing() && !IsComplete()) {
        Log::warning("NewProfilePanel: the new profile still misses a required choice");
        return;
    }
    dataManager->isEditProfile = false;
    // The profiles file, the active profile and the state files it re-titles, as one.
    StoreTransaction together(engine().platform().files);
    if (xmlManager) xmlManager->SaveXmlProfilesList();
    // Releasing comes before the new load in ActivateProfileWordsAndStories. The other way round,
    // a word used both before and after the change would be unloaded just after it was loaded.
    ReleaseWordsLoadedAtOpening();
    if (audioDataManager) audioDataManager->UnloadAudioData();
    // In creation this index is the new child's, so confirming also makes that child the stored
    // active profile.
    PlayerPrefsManager::SetActiveProfileIndex(dataManager->activeProfileIndex);
    ActivateProfileWordsAndStories();
    FinishAndHide();
}

void NewProfilePanel::OnClickCloseProfileCreationPanel() {
    if (!dataManager) return;
    if (IsEditing()) {
        auto& profiles = dataManager->profiles;
        int at = dataManager->editProfileIndex;
        // The edit changed the entry in place, so the whole entry is put back from
        // temporaryProfile.
        if (at >= 0 && at < static_cast<int>(profiles.size())) profiles[at] = temporaryProfile;
        else Log::error("NewProfilePanel: no profile at position " + std::to_string(at) + " to restore");
    } else {
        CancelCreation();
    }
    // Runs after either branch, when the list and the active index are back as they were. No words
    // are reloaded, since those loaded at opening were not released.
    dataManager->OnChangeCurrentProfileResetGeneretedAudio();
    FinishAndHide();
}

// Only the blank profile appended for this showing is removed, never another child's.
void NewProfilePanel::CancelCreation() {
    auto& profiles = dataManager->profiles;
    // The previous child becomes active before the removal, so the active index does not stay on
    // the entry being dropped.
    dataManager->activeProfileIndex = dataManager->temporaryProfileIndex;
    // The position is checked again at the moment of removal. With three profiles and index 2 the
    // last one goes and two remain; if the list has since grown or shrunk, nothing is removed.
    if (createdProfileIndex_ >= 0 && createdProfileIndex_ == static_cast<int>(profiles.size()) - 1) {
        profiles.pop_back();
    } else {
        Log::error("NewProfilePanel: no new profile to remove");
    }
    // Forgetting the position keeps a second cancel from removing another profile.
    createdProfileIndex_ = -1;
}

// The words of the child who was active when the form opened are the ones in memory; the
// active profile may since have become another one or have changed its words.
void NewProfilePanel::ReleaseWordsLoadedAtOpening() {
    if (!audioDataManager) return;
    // Looks the recordings up through the copy taken at opening, so words replaced during the edit
    // are released too. Words without a recording are skipped.
    for (const AudioClipPtr& clip : audioDataManager->GetProfileWords(loadedAtOpening_).recordings())
        if (clip) clip->unloadAudioData();
}

void NewProfilePanel::ActivateProfileWordsAndStories() {
    // The callers set activeProfileIndex and check dataManager first; here only the audio manager
    // may be absent, and the stories are then still handed over.
    if (audioDataManager) audioDataManager->LoadAudioData();
    dataManager->SetDataToFavoriteStories();
    dataManager->SetActiveProfileIndexToPersonalizedStories();
    dataManager->OnChangeCurrentProfileResetGeneretedAudio();
}

void NewProfilePanel::FinishAndHide() {
    if (profilePanel) profilePanel->InstantiateEntityList();
    else Log::warning("NewProfilePanel: no settings screen to rebuild its profile list");
    // Kept as the last step, because hiding the element sets off onDisable, which ends the
    // showing.
    element().setActive(false);
}

}  // namespace bk
