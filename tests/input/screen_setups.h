/*
 * Joins driver commands into strings, one for each screen or panel, and pairs them with the path
 * of the control that leaves it. The longer strings grow out of shorter ones: the settings prefix
 * begins both the creating and the editing of a profile, and the editing one begins the form's
 * list. The commands have to run from left to right, since a later call works on a panel that an
 * earlier one opened. The strings are inline constants of a header, so the test files that include
 * it share one copy.
 */
#pragma once
// The app's screens and panels as driver commands that open them from the quiet main screen,
// for the tests that go over all of them.

#include <string>

namespace bk::test::setups {

// Tab 0 and index 0 are chosen first, then comes the call that goes to the story panel; kStore
// takes the same three steps with tab 6.
inline const std::string kPlayer =
    "call MainPanel.TabButton0Clicked|call MainPanel.ReturnButtonIndex 0|call MainPanel.OnButtonClickGoToStoryPanel";
// Stands before kCreate and kEdit because they copy its value when they are initialized, in the
// order of definition.
inline const std::string kSettings = "call MainPanel.OpenProfilePanel";
inline const std::string kCreate = kSettings + "|call ProfilePanel.OnClickOpenNewProfilePanel";
// Unlike kCreate, this passes an index to the settings panel before it opens the form.
inline const std::string kEdit = kSettings + "|call ProfilePanel.ReturnButtonIndex 0|call ProfilePanel.OnClickOpenEditProfilePanel";
// Written out, this is five commands: one from kSettings, two added by kEdit and two added here.
inline const std::string kList = kEdit + "|call NewProfilePanel.ReturnButtonIndex 0|call NewProfilePanel.OnClickButtonSetActiveEntityPanel";
inline const std::string kStore =
    "call MainPanel.TabButton6Clicked|call MainPanel.ReturnButtonIndex 0|call MainPanel.OnButtonClickGoToBookPanel";

// A row of the table below; `setup` is a std::string because its parts are joined at run time,
// while the other two point to literals.
struct Case {
    const char* what;
    // The '|' is the separator, so no command may contain one.
    std::string setup;    // driver commands, '|' between them
    const char* control;  // the back or close control a finger would tap
};

// Every screen and panel, each with the back or close control a finger would tap to leave it.
inline const Case kScreens[] = {
    {"player", kPlayer, "StoryPanel/TopBar/BackButton"},
    {"player's stop-after panel", kPlayer + "|call StoryPanel.OnClickOpenStopAfterPanel",
     "StoryPanel/StopAfterPanel/Holder/BackButton"},
    {"power saver over the player",
     "set PowerSaverManager.activatePowerSaverScreen 1|set DataManager.isLockScreen true|"
     "set DataManager.isIntroOptionActive false|" + kPlayer + "|frames 3|call StoryPanel.OnClickYellowPlayButton|wait 1.5",
     "PowerSaverPanel"},
    {"main screen's story info", "call MainPanel.OnClickOpenRandomizedStoryInfoPanel",
     "MainPanel/RandomizedStoryInfoPanel/Card/CloseButton"},
    {"achievement panel", "call MainPanel.TabButton7Clicked|call MainPanel.ReturnAchievementButtonIndex 0|call MainPanel.UnlockAchievementPanel",
     "MainPanel/AchivementPanel/Holder/CloseButton"},
    {"settings, options tab", kSettings, "ProfilePanel/Header/BackButton"},
    {"settings, profiles tab", kSettings + "|call ProfilePanel.OnClickTabNaming", "ProfilePanel/Header/BackButton"},
    {"settings' name list", kSettings + "|call ProfilePanel.OnClickSetActiveAllNamesPanel",
     "ProfilePanel/AllNamesPanel/Header/CloseButton"},
    {"settings' name request", kSettings + "|call ProfilePanel.OnClickOpenSendNewNamePanel",
     "ProfilePanel/SendNewNamePanel/Card/Button_Close"},
    {"settings' adult gate", kSettings + "|call ProfilePanel.OPenFirstLink", "ProfilePanel/ParentalControlPanel/Card/Button_Close"},
    {"choose-gender panel", kCreate, "NewProfilePanel/ChooseGenderPanel/Holder/CloseButton"},
    {"profile form in creation", kCreate + "|call NewProfilePanel.OnClickCreateMaleProfile",
     "NewProfilePanel/Header/Column/BackButton"},
    {"profile form in editing", kEdit, "NewProfilePanel/Header/Column/BackButton"},
    {"profile form's list", kList, "NewProfilePanel/EntityListPanel/Header/Column/CloseButton"},
    {"delete panel", kEdit + "|call NewProfilePanel.OnClickOpenDeleteProfilePanel",
     "NewProfilePanel/DeleteProfilePanel/Holder/Button_Close"},
    {"form's name request", kList + "|call NewProfilePanel.OnClickOpenSendNewNamePanel",
     "NewProfilePanel/SendNewNamePanel/Holder/Button_Close"},
    {"book page", kStore, "BookPanel/TopBar/BackButton"},
    {"book info", kStore + "|call BookPanel.OnClickSeeMorePanel", "BookPanel/InfoPanel/Card/CloseButton"},
    {"order page", kStore + "|call BookPanel.OnClickGoToOrderPage", "BookPanel/OrderPage/TopBar/BackButton"},
    {"terms", kStore + "|call BookPanel.OnClickGoToOrderPage|call BookPanel.OnClickSetActiveTOBPanel",
     "BookPanel/TermsPanel/InfoPanelTOB/CloseButton"},
    {"store's adult gate", kStore + "|call BookPanel.OnClickGoToOrderPage|call BookPanel.OnClickSendMail",
     "BookPanel/ParentalControlPanel/Card/CancelButton"},
    {"player's description", kPlayer + "|call StoryPanel.OnClickSeeMoreButton|wait 0.6", "StoryPanel/InfoPanel/SeeLessButton"},
    {"tutorial", "call MainPanel.StartTutorial|wait 0.6", "MainPanel/TutorialPanelMain/TutorialPanel0/Holder/NextButton"},
    {"tutorial's second page", "call MainPanel.StartTutorial|call MainPanel.OnClickNextTutorial|wait 0.6",
     "MainPanel/TutorialPanelMain/TutorialPanel1/Holder/NextButton"},
};


}  // namespace bk::test::setups
