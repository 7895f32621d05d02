// The profiles tab: one row per child, making a child the active one, and the way into the
// profile form for editing or adding.
#include <string>

#include "audio/AudioDataManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "common/TileLook.h"
#include "screens/settings/ProfilePanel.h"
#include "storage/PlayerPrefsManager.h"
#include "engine/scene/engine.h"
#include "storage/StoreTransaction.h"

namespace bk {

namespace {
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kRowText{79, 63, 48, 255};
constexpr Color kAccent{246, 129, 7, 255};
constexpr const char* kActiveRow = "Sprites/rectangle_full_without_shadows";
constexpr const char* kPlainRow = "Sprites/rectangle_only_borders";

void SetTextColour(Element* e, Color c) {
    if (e && e->text) e->text->color = c;
}
// The edit button is an icon: its picture takes the colour.
void SetIconColour(Element* e, Color c) {
    if (e && e->image) e->image->color = c;
    else SetTextColour(e, c);
}
Action Call(const std::string& operation, std::vector<Json> args = {}) {
    Action a;
    a.call = "ProfilePanel." + operation;
    a.args = std::move(args);
    return a;
}
}  // namespace

void ProfilePanel::InstantiateEntityList() {
    // Always from an empty list: the form and the tabs may both ask for it.
    RemoveProfileRows();
    if (!dataManager || !svContentObject || !profileRowTemplate) {
        Log::error("ProfilePanel: the profile list cannot be built (no profiles, container or row template)");
        return;
    }
    for (std::size_t i = 0; i < dataManager->profiles.size(); ++i) {
        allObjectsInSv.push_back(scene().instantiate(*profileRowTemplate, *svContentObject));
    }
    childrenObjectsInSv = allObjectsInSv;
    for (std::size_t i = 0; i < childrenObjectsInSv.size(); ++i) {
        WireProfileRow(static_cast<int>(i), *childrenObjectsInSv[i]);
    }
    tile::show(addNewEntityButton, true);
    InitializeEntityList();
}

// Bound by operation name, as a layout would bind them: first the row's position, then the act.
void ProfilePanel::WireProfileRow(int index, Element& row) {
    tile::onClick(&row, {Call("ReturnButtonIndex", {index}), Call("OnClickSetActiveProfileIndex")});
    Element* edit = row.get("Button_Edit");
    tile::onClick(edit, {Call("ReturnButtonIndex", {index}), Call("OnClickOpenEditProfilePanel")});
    tile::show(edit, true);
}

void ProfilePanel::InitializeEntityList() {
    if (!dataManager) return;
    bool girl = ActiveChildIsGirl();
    for (std::size_t i = 0; i < childrenObjectsInSv.size() && i < dataManager->profiles.size(); ++i) {
        Element& row = *childrenObjectsInSv[i];
        const Name* name = audioDataManager ? audioDataManager->GetProfileNameObject(dataManager->profiles[i].nameIndex)
                                            : nullptr;
        if (!name) Log::warning("Profile " + std::to_string(i) + " has a name id that is not in the catalogue");
        tile::setText(row.get("Text"), name ? name->name : std::string());
        ColourProfileRow(row, static_cast<int>(i) == dataManager->activeProfileIndex, girl);
    }
}

void ProfilePanel::ColourProfileRow(Element& row, bool active, bool girl) {
    tile::setPicture(&row, active ? kActiveRow : kPlainRow);
    tile::setColor(&row, active ? (girl ? tile::kGirls : tile::kBoys) : kWhite);
    SetTextColour(row.get("Text"), active ? kWhite : kRowText);
    SetIconColour(row.get("Button_Edit"), active ? kWhite : kAccent);
}

bool ProfilePanel::ActiveChildIsGirl() {
    const Profile* active = dataManager->ActiveProfile();
    return active && active->genderType != 0;
}

void ProfilePanel::RemoveProfileRows() {
    for (Element* row : allObjectsInSv) scene().destroy(row);
    allObjectsInSv.clear();
    childrenObjectsInSv.clear();
}

void ProfilePanel::ReturnButtonIndex(std::int32_t index) { buttonIndexOnCLick = index; }

// The same steps also for the row that is already active.
void ProfilePanel::OnClickSetActiveProfileIndex() {
    if (!dataManager || !audioDataManager) return;
    int i = buttonIndexOnCLick;
    if (i < 0 || i >= static_cast<int>(dataManager->profiles.size())) {
        Log::error("No profile to make active at position " + std::to_string(i));
        return;
    }
    StoreTransaction together(engine().platform().files);
    audioDataManager->UnloadAudioData();
    dataManager->activeProfileIndex = i;
    audioDataManager->LoadAudioData();
    dataManager->SetDataToFavoriteStories();
    dataManager->SetActiveProfileIndexToPersonalizedStories();
    dataManager->OnChangeCurrentProfileResetGeneretedAudio();
    PlayerPrefsManager::SetActiveProfileIndex(i);
    InitializeEntityList();
}

// ---- The profile form ---------------------------------------------------------------------

void ProfilePanel::ShowProfileForm() {
    RemoveProfileRows();
    newProfilePanel->setActive(true);
}

void ProfilePanel::OnClickOpenEditProfilePanel() {
    if (!dataManager) return;
    if (!newProfilePanel) {
        Log::warning("ProfilePanel: the profile form is not part of this build");
        return;
    }
    int i = buttonIndexOnCLick;
    if (i < 0 || i >= static_cast<int>(dataManager->profiles.size())) {
        Log::error("No profile to edit at position " + std::to_string(i));
        return;
    }
    dataManager->isEditProfile = true;
    dataManager->editProfileIndex = i;
    ShowProfileForm();
}

// A blank profile becomes the active one while the form fills it; the form puts the old one
// back when it is cancelled.
void ProfilePanel::OnClickOpenNewProfilePanel() {
    if (!dataManager) return;
    if (!newProfilePanel) {
        Log::warning("ProfilePanel: the profile form is not part of this build");
        return;
    }
    dataManager->AddNewProfile(Profile{});
    dataManager->temporaryProfileIndex = dataManager->activeProfileIndex;
    dataManager->activeProfileIndex = static_cast<std::int32_t>(dataManager->profiles.size()) - 1;
    ShowProfileForm();
}

}  // namespace bk
