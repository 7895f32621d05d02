// Deleting the edited profile. Only an edit can delete: in creation editProfileIndex is
// stale and names some other child.
#include <string>

#include "audio/AudioDataManager.h"
#include "common/TileLook.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "model/ListeningHistoryManager.h"
#include "model/StoryPositionManager.h"
#include "screens/profile_form/NewProfilePanel.h"
#include "storage/PlayerPrefsManager.h"
#include "storage/XmlManager.h"
#include "engine/scene/engine.h"
#include "storage/StoreTransaction.h"

namespace bk {

namespace {
constexpr Color kCaptionEnabled{246, 129, 7, 225};
constexpr Color kCaptionDisabled{246, 129, 7, 112};
}  // namespace

void NewProfilePanel::OnClickOpenDeleteProfilePanel() {
    if (!IsEditing()) {
        Log::warning("NewProfilePanel: a profile can be deleted only while it is being edited");
        return;
    }
    if (!deleteProfilePanel) return;
    tile::show(deleteProfilePanel, true);
    Profile* profile = FormProfile();
    const Name* name = profile && audioDataManager ? audioDataManager->GetProfileNameObject(profile->nameIndex) : nullptr;
    tile::setText(deleteProfilePanel->find("Holder/Name"), name ? name->name : "");
    bool canDelete = dataManager->profiles.size() > 1;
    tile::setText(deleteProfilePanel->find("Holder/Description"),
                  canDelete ? "Jeste li sigurni da želite obrisati gore navedeni profil?"
                            : "Nažalost, zadnji postojeći profil ne možete izbrisati, ali ga možete izmijeniti.");
    Element* button = deleteProfilePanel->find("Holder/Button_DeleteProfile");
    tile::setInteractable(button, canDelete);
    if (Element* caption = button ? button->find("Text") : nullptr; caption && caption->text)
        caption->text->color = canDelete ? kCaptionEnabled : kCaptionDisabled;
}

void NewProfilePanel::OnClickDeleteProfile() {
    Log::info("Delete profile");
    tile::show(deleteProfilePanel, false);
    if (!dataManager) return;
    if (!IsEditing()) {
        Log::warning("NewProfilePanel: nothing deleted; no profile is being edited");
        return;
    }
    if (dataManager->profiles.size() <= 1) {
        Log::info("NewProfilePanel: the last profile is kept");
        return;
    }
    DeleteEditedProfile();
}

void NewProfilePanel::OnClickCloseDeleteProfilePanel() { tile::show(deleteProfilePanel, false); }

// Profile 0 becomes active the way the settings screen makes a profile active: the deleted
// child's words are released, profile 0's loaded, its favourites rebuilt, the personalised
// stories handed to it and re-titled.
void NewProfilePanel::DeleteEditedProfile() {
    int at = dataManager->editProfileIndex;
    if (at < 0 || at >= static_cast<int>(dataManager->profiles.size())) {
        Log::error("NewProfilePanel: no profile at position " + std::to_string(at) + " to delete");
        return;
    }
    // Profiles, favourites and the active profile as one: a favourite must never pass to
    // another child because only some of the files were written.
    StoreTransaction together(engine().platform().files);
    // The list must hold the file's records before it is written back without the child's.
    if (!dataManager->favoritesLoaded()) dataManager->SetDataToFavoriteStories();
    ReleaseWordsLoadedAtOpening();
    if (audioDataManager) audioDataManager->UnloadAudioData();
    dataManager->DeleteProfile();
    // The stores kept per child follow the profiles' positions.
    if (auto* positions = scene().findOn<StoryPositionManager>("ScriptsManager")) positions->ForgetChild(at);
    if (auto* history = scene().findOn<ListeningHistoryManager>("ScriptsManager")) history->ForgetChild(at);
    dataManager->RemoveAllFavoritesForSpecificProfile();
    dataManager->CorrectProfilePersIndexAfterDelete();
    dataManager->activeProfileIndex = 0;
    PlayerPrefsManager::SetActiveProfileIndex(0);
    if (xmlManager) {
        xmlManager->SaveXmlProfilesList();
        xmlManager->SaveMarkedFavoriteList();
    }
    ActivateProfileWordsAndStories();
    FinishAndHide();
}

}  // namespace bk
