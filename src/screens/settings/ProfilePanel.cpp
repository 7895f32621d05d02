// The settings screen's lifecycle, its two tabs and the ways back to the main screen.
#include "screens/settings/ProfilePanel.h"

#include <string>

#include "audio/AudioDataManager.h"
#include "audio/AudioManager.h"
#include "common/TileLook.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "model/ListeningHistoryManager.h"
#include "storage/XmlManager.h"

namespace bk {

// The texts are the names by which the fields are reached from outside the class; renaming a
// member does not rename them. isParentalControlPanelActive has no member of that name behind it:
// it exposes the flag kept inside gate_.
void ProfilePanel::describe(Inspector& in) {
    in.field("backgroundMusicButton", backgroundMusicButton)
        .field("autoplayButton", autoplayButton)
        .field("relaxingMusicButton", relaxingMusicButton)
        .field("introButton", introButton)
        .field("shortLulButton", shortLulButton)
        .field("longLulButton", longLulButton)
        .field("soloGuitarLulButton", soloGuitarLulButton)
        .field("dreamWorldLulButton", dreamWorldLulButton)
        .field("pointsText", pointsText)
        .field("pointsTextProfilePanel", pointsTextProfilePanel)
        .field("firstLink", firstLink)
        .field("secondLink", secondLink)
        .field("parentalControlPanel", parentalControlPanel)
        .field("volumeCeilingSlider", volumeCeilingSlider)
        .field("volumeCeilingText", volumeCeilingText)
        .field("volumeCeilingLockButton", volumeCeilingLockButton)
        .field("optionsPanel", optionsPanel)
        .field("namingPanel", namingPanel)
        .field("tabOptionsButton", tabOptionsButton)
        .field("tabNamingButton", tabNamingButton)
        .field("tabOptionsUnderbar", tabOptionsUnderbar)
        .field("tabNamingUnderbar", tabNamingUnderbar)
        .field("tabListeningButton", tabListeningButton)
        .field("tabListeningUnderbar", tabListeningUnderbar)
        .field("listeningPanel", listeningPanel)
        .field("listeningChart", listeningChart)
        .field("profileListScrollView", profileListScrollView)
        .field("svContentObject", svContentObject)
        .field("profileRowTemplate", profileRowTemplate)
        .field("allObjectsInSv", allObjectsInSv)
        .field("childrenObjectsInSv", childrenObjectsInSv)
        .field("addNewEntityButton", addNewEntityButton)
        .field("newProfilePanel", newProfilePanel)
        .field("mainMenu", mainMenu)
        .field("allNamesPanel", allNamesPanel)
        .field("allNamesListScrollView", allNamesListScrollView)
        .field("svNamesContentObject", svNamesContentObject)
        .field("nameRowTemplate", nameRowTemplate)
        .field("allObjectsInSvNames", allObjectsInSvNames)
        .field("childrenObjectsInSvNames", childrenObjectsInSvNames)
        .field("allNamesListInstantiated", allNamesListInstantiated)
        .field("inputField", inputField)
        .field("placeholderText", placeholderText)
        .field("sendNewNamePanel", sendNewNamePanel)
        .field("isLullabieListening", isLullabieListening)
        .field("buttonIndexOnCLick", buttonIndexOnCLick)
        .field("isParentalControlPanelActive", gate_.armedFlag())
        .field("isFirstLinkClicked", isFirstLinkClicked)
        .field("isSecondLinkClicked", isSecondLinkClicked)
        .field("isVolumeCeilingClicked", isVolumeCeilingClicked)
        .field("isVolumeCeilingUnlocked", isVolumeCeilingUnlocked)
        .field("isSaveBackupClicked", isSaveBackupClicked)
        .field("isRestoreBackupClicked", isRestoreBackupClicked);

    // Each operation is found by its text, so spellings such as "OnClicLongLulButton",
    // "OPenFirstLink" and "OpenSencondLink" have to match exactly wherever they are called.
    // Changing one here breaks its callers without a compile error.
    in.op("OnClickBackgroundMusic", &ProfilePanel::OnClickBackgroundMusic)
        .op("OnClickAutoplay", &ProfilePanel::OnClickAutoplay)
        .op("OnClickRelaxingMusic", &ProfilePanel::OnClickRelaxingMusic)
        .op("OnClickLockScreenOption", &ProfilePanel::OnClickLockScreenOption)
        .op("OnClickIntroButton", &ProfilePanel::OnClickIntroButton)
        .op("OnClickShortLulButton", &ProfilePanel::OnClickShortLulButton)
        .op("OnClicLongLulButton", &ProfilePanel::OnClicLongLulButton)
        .op("OnClickSoloGuitarLulButton", &ProfilePanel::OnClickSoloGuitarLulButton)
        .op("OnClickDreamWorldLulButton", &ProfilePanel::OnClickDreamWorldLulButton)
        .op("SaveProfileSettings", &ProfilePanel::SaveProfileSettings)
        .op("OnClickTabOptions", &ProfilePanel::OnClickTabOptions)
        .op("OnClickTabNaming", &ProfilePanel::OnClickTabNaming)
        .op("OnClickTabListening", &ProfilePanel::OnClickTabListening)
        .op("OnClickTabOptionsWithoutRemovingProfileListPanel",
            &ProfilePanel::OnClickTabOptionsWithoutRemovingProfileListPanel)
        .op("OnClickStartTutorialAgain", &ProfilePanel::OnClickStartTutorialAgain)
        .op("OnClickStartBackgorundModeTutorialAgain", &ProfilePanel::OnClickStartBackgorundModeTutorialAgain)
        .op("BackToMainMenu", &ProfilePanel::BackToMainMenu)
        .op("InstantiateEntityList", &ProfilePanel::InstantiateEntityList)
        .op("InitializeEntityList", &ProfilePanel::InitializeEntityList)
        .op("ReturnButtonIndex", &ProfilePanel::ReturnButtonIndex)
        .op("OnClickSetActiveProfileIndex", &ProfilePanel::OnClickSetActiveProfileIndex)
        .op("OnClickOpenEditProfilePanel", &ProfilePanel::OnClickOpenEditProfilePanel)
        .op("OnClickOpenNewProfilePanel", &ProfilePanel::OnClickOpenNewProfilePanel)
        .op("OnClickSetActiveAllNamesPanel", &ProfilePanel::OnClickSetActiveAllNamesPanel)
        .op("OnClickCloseAllNamesPanel", &ProfilePanel::OnClickCloseAllNamesPanel)
        .op("OnChangeValueInputFieldSeachingNames", &ProfilePanel::OnChangeValueInputFieldSeachingNames)
        .op("OnClickOpenSendNewNamePanel", &ProfilePanel::OnClickOpenSendNewNamePanel)
        .op("OnClickSendNewName", &ProfilePanel::OnClickSendNewName)
        .op("OnClickCloseSendNewNamePanel", &ProfilePanel::OnClickCloseSendNewNamePanel)
        .op("OPenFirstLink", &ProfilePanel::OPenFirstLink)
        .op("OpenSencondLink", &ProfilePanel::OpenSencondLink)
        .op("OnClickCloseParantelControlPanel", &ProfilePanel::OnClickCloseParantelControlPanel)
        .op("OpenFirstLinkAfterParental", &ProfilePanel::OpenFirstLinkAfterParental)
        .op("OpenSecondLinkAfterParental", &ProfilePanel::OpenSecondLinkAfterParental)
        .op("OnClickSaveBackup", &ProfilePanel::OnClickSaveBackup)
        .op("OnClickRestoreBackup", &ProfilePanel::OnClickRestoreBackup)
        .op("OnClickUnlockVolumeCeiling", &ProfilePanel::OnClickUnlockVolumeCeiling)
        .op("OnChangeVolumeCeiling", &ProfilePanel::OnChangeVolumeCeiling)
        .op("OnEndDragVolumeCeiling", &ProfilePanel::OnEndDragVolumeCeiling);
}

// Sets up what stays the same for the screen's life; whatever depends on the current settings is
// drawn in onEnable.
void ProfilePanel::awake() {
    FindManagers();
    // Found by path, so these child names are tied to the layout. The profile rows go one level
    // deeper than the names, into ProfilesList.
    if (profileListScrollView) svContentObject = profileListScrollView->get("Viewport/Content/ProfilesList");
    if (allNamesListScrollView) svNamesContentObject = allNamesListScrollView->get("Viewport/Content");
    // Only a warning, because the rest of the settings can be used without the form.
    if (!newProfilePanel) Log::warning("ProfilePanel: the profile form is not part of this build");
    // The layout starts on the options tab; exits keep it so.
    ShowTab(Tab::Options);
}

// The five managers are looked up on one element by its name, so all of them depend on
// "ScriptsManager" keeping that name in the scene. Methods that use dataManager here test it for
// null first.
void ProfilePanel::FindManagers() {
    dataManager = scene().findOn<DataManager>("ScriptsManager");
    audioManager = scene().findOn<AudioManager>("ScriptsManager");
    audioDataManager = scene().findOn<AudioDataManager>("ScriptsManager");
    xmlManager = scene().findOn<XmlManager>("ScriptsManager");
    listeningHistoryManager = scene().findOn<ListeningHistoryManager>("ScriptsManager");
}

// Every showing: the switches and marks as the settings are, the links, the drops.
void ProfilePanel::onEnable() {
    // The switches, marks and drops are drawn from the data manager, so without it the screen is
    // left as the layout has it.
    if (!dataManager) return;
    ShowSwitchPictures();
    ShowLullabyMarks(dataManager->lullabyType);
    tile::show(firstLink, true);
    tile::show(secondLink, true);
    // Converted once, so that both places showing the drops carry the same number.
    std::string drops = std::to_string(dataManager->storyPoints);
    tile::setText(pointsText, drops);
    tile::setText(pointsTextProfilePanel, drops);
    // The ceiling is shown first and then locked, so every showing starts locked, even if it was
    // unlocked the last time.
    ShowVolumeCeiling();
    LockVolumeCeiling(true);
}

// The gate is polled frame by frame, so it can only be passed while this component is being
// updated.
void ProfilePanel::update(float) { CheckAdultGate(); }

// Whatever the exit: the settings are stored, the rows go, and nothing waits behind the gate.
void ProfilePanel::onDisable() {
    // The gate is closed and the pending requests are dropped together. If a request survived, a
    // link or backup asked for in this showing could still be waiting when the gate is next used.
    gate_.Close();
    ForgetWhatWaitsBehindGate();
    LockVolumeCeiling(true);
    // The ways back to the main screen store nothing themselves; they hide the element and leave
    // the saving to this call.
    SaveProfileSettings();
}

// The app may end while the screen is shown (window closed): what was switched here is kept.
void ProfilePanel::onApplicationQuit() {
    // A hidden screen is skipped, since its settings were stored when it was hidden.
    if (isEnabled()) StoreSettings();
}

// A deployment setting as text; empty (with a log line) when it is missing or not a text.
std::string ProfilePanel::SettingText(const char* key) {
    const Json& settings = engine().platform().settings;
    auto it = settings.find(key);
    // The order of the tests matters: the entry must exist before it is read, and be a text before
    // get asks for one. A number under the key is therefore logged and answered with an empty
    // text, just like a missing entry.
    if (it == settings.end() || !it->is_string() || it->get<std::string>().empty()) {
        Log::error(std::string("The deployment settings give no ") + key);
        return {};
    }
    return it->get<std::string>();
}

// ---- Tabs ---------------------------------------------------------------------------------

void ProfilePanel::ShowTab(Tab tab) {
    // Ties a tab to its three elements, so a further tab needs one more line in the list below
    // instead of another branch.
    struct Shown {
        Tab tab;
        Element *button, *underbar, *panel;
    };
    for (const Shown& s : {Shown{Tab::Options, tabOptionsButton, tabOptionsUnderbar, optionsPanel},
                           Shown{Tab::Naming, tabNamingButton, tabNamingUnderbar, namingPanel},
                           Shown{Tab::Listening, tabListeningButton, tabListeningUnderbar, listeningPanel}}) {
        // Going through all three tabs leaves exactly one open, whatever was shown before. For
        // Tab::Naming the naming button goes dead while its underbar and panel appear, and the
        // other two get the reverse. The dead button also keeps a second click from running the
        // open tab's handler again.
        tile::setInteractable(s.button, s.tab != tab);
        tile::show(s.underbar, s.tab == tab);
        tile::show(s.panel, s.tab == tab);
    }
}

// The counterpart of OnClickTabNaming, which builds the profile rows: here they are removed once
// their panel is hidden.
void ProfilePanel::OnClickTabOptions() {
    ShowTab(Tab::Options);
    RemoveProfileRows();
}

// Changes only the tab and leaves the profile rows standing; BackToMainMenu uses it just before
// the screen is hidden.
void ProfilePanel::OnClickTabOptionsWithoutRemovingProfileListPanel() { ShowTab(Tab::Options); }

// Builds the profile list on each opening of the tab, and ends a lullaby preview so that it does
// not play on while the profiles are shown.
void ProfilePanel::OnClickTabNaming() {
    ShowTab(Tab::Naming);
    InstantiateEntityList();
    EndLullabyPreview();
}

// ---- Leaving ------------------------------------------------------------------------------

// Without a main screen this one stays, rather than leaving nothing shown.
bool ProfilePanel::ShowMainScreen() {
    // The callers must test the result and stop on false before they hide this screen.
    if (!mainMenu) {
        Log::error("ProfilePanel: no main screen to go back to");
        return false;
    }
    mainMenu->setActive(true);
    return true;
}

// The preview ends even if the screen then has to stay. After that the order counts: the main
// screen appears first, the tab is reset for the next showing, and this element is hidden last,
// which brings on onDisable and with it the saving.
void ProfilePanel::BackToMainMenu() {
    EndLullabyPreview();
    if (!ShowMainScreen()) return;
    OnClickTabOptionsWithoutRemovingProfileListPanel();
    element().setActive(false);
}

// Leaves like BackToMainMenu, except that it also removes the profile rows through
// OnClickTabOptions.
void ProfilePanel::OnClickStartTutorialAgain() {
    EndLullabyPreview();
    // Set before the main screen is activated, so that the request is already there when that
    // screen comes up.
    if (dataManager) dataManager->isTutorialStartedFromProfileMenu = true;
    if (!ShowMainScreen()) return;
    OnClickTabOptions();
    element().setActive(false);
}

// Takes the same steps as OnClickStartTutorialAgain and differs only in the flag it raises, so a
// change to the order of leaving belongs in both.
void ProfilePanel::OnClickStartBackgorundModeTutorialAgain() {
    EndLullabyPreview();
    // Kept apart from isTutorialStartedFromProfileMenu, so the two tutorials can be told from each
    // other; this one too is raised before the main screen is shown.
    if (dataManager) dataManager->isBkgTutorialStartedFromProfileMenu = true;
    if (!ShowMainScreen()) return;
    OnClickTabOptions();
    element().setActive(false);
}

}  // namespace bk
