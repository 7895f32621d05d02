// The panels' side of the main screen's showing: settings, fields for the driver, the checks
// of every showing in their order, the frame handler and what hiding the screen ends.
#include <string>

#include "audio/AudioManager.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "model/DataManager.h"
#include "screens/main/MainPanel.h"
#include "common/TileLook.h"
#include "storage/PlayerPrefsManager.h"

namespace bk {

namespace {
// A missing key takes the fallback silently, while a value of another type is logged first: "yes"
// in place of true gives a warning and the fallback. Numbers are not converted either.
bool SettingFlag(const Json& settings, const char* key, bool fallback) {
    auto it = settings.find(key);
    if (it == settings.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    Log::warning(std::string("Setting ") + key + " is not true or false; taking " + (fallback ? "true" : "false"));
    return fallback;
}
}  // namespace

// Publishes the panels' state and handlers under text names. The strings are what callers use, odd
// spellings included, so a member can be renamed freely but its string cannot.
void MainPanel::DescribePanels(Inspector& in) {
    in.field("tutorialEnumScreen", tutorialEnumScreen).field("tutorialPanelMain", tutorialPanelMain);
    // Gives the names tutorialPanel0 to tutorialPanel8, one for each slot of the array.
    for (int k = 0; k < kTutorialScreens; ++k) in.field("tutorialPanel" + std::to_string(k), tutorialPanel[k]);
    // Most entries are plain members, but isParentalControlPanelActive is the gate's own armed
    // flag, so the gate and the field cannot disagree.
    in.field("showNewStuffPanel", showNewStuffPanel)
        .field("newStuffPanel", newStuffPanel)
        .field("droopsPanel", droopsPanel)
        .field("got30DropsPanel", got30DropsPanel)
        .field("rateUsPanel", rateUsPanel)
        .field("popoutPanels", popoutPanels)
        .field("presentBoxPopoutPanel", presentBoxPopoutPanel)
        .field("presentBoxPopoutPanelCheckBox", presentBoxPopoutPanelCheckBox)
        .field("checkBox_presentBoxPopout_isChanged", checkBox_presentBoxPopout_isChanged)
        .field("isPresentBoxPanelShow", isPresentBoxPanelShow)
        .field("isPresentBoxPanelAppStart", isPresentBoxPanelAppStart)
        .field("isPresentBoxUrlInitialized", isPresentBoxUrlInitialized)
        .field("backgroundModePopoutPanel", backgroundModePopoutPanel)
        .field("backgroundModePopoutPanelCheckBox", backgroundModePopoutPanelCheckBox)
        .field("checkBox_backgroundMode_isChanged", checkBox_backgroundMode_isChanged)
        .field("isbackgroundModePanelAppStart", isbackgroundModePanelAppStart)
        .field("persBookPopoutPanel", persBookPopoutPanel)
        .field("persPopoutPanelCheckBox", persPopoutPanelCheckBox)
        .field("persPopoutPanelImages", persPopoutPanelImages)
        .field("persPopoutImage", persPopoutImage)
        .field("bookSpreadIndex", bookSpreadIndex)
        .field("checkBox_persPopout_isChanged", checkBox_persPopout_isChanged)
        .field("isPersBookPanelAppStart", isPersBookPanelAppStart)
        .field("parentalControlPanel", parentalControlPanel)
        .field("isParentalControlPanelActive", gate_.armedFlag())
        .field("isShareButtonCLicked", isShareButtonCLicked)
        .field("shareButton", shareButton)
        .field("sharePanel", sharePanel)
        .field("infoPanel", infoPanel)
        .field("perzlzedSamplePanel", perzlzedSamplePanel)
        .field("playSampleButton", playSampleButton);

    in.op("StartTutorial", &MainPanel::StartTutorial);
    in.op("OnClickNextTutorial", &MainPanel::OnClickNextTutorial);
    in.op("OnClickBackTutorial", &MainPanel::OnClickBackTutorial);
    // A routine has to be handed to startRoutine to run on over several frames, so it is wrapped
    // instead of being registered directly. The caller gets an empty result at once, long before
    // the bar is full.
    in.op("FillAchivementLoadingBarTutorial", [this](std::vector<CallArg>&) {
        startRoutine(FillAchivementLoadingBarTutorial());
        return CallResult{};
    });
    in.op("SetActiveNewStuffPanel", &MainPanel::SetActiveNewStuffPanel);
    in.op("OnClickCloseNewStuffPanel", &MainPanel::OnClickCloseNewStuffPanel);
    in.op("FillAchivementLoadingBarNewStuffPanel", [this](std::vector<CallArg>&) {
        startRoutine(FillAchivementLoadingBarNewStuffPanel());
        return CallResult{};
    });
    in.op("OnClickCloseDropsPanel", &MainPanel::OnClickCloseDropsPanel);
    in.op("OnClickClose30DropsPanel", &MainPanel::OnClickClose30DropsPanel);
    in.op("OnClickSeeMoreBookPanel", &MainPanel::OnClickSeeMoreBookPanel);
    in.op("OnClickSetActivePresentBoxPopoutPanel", &MainPanel::OnClickSetActivePresentBoxPopoutPanel);
    in.op("OnClickPresentBoxPopoutCheckBox", &MainPanel::OnClickPresentBoxPopoutCheckBox);
    in.op("OnClickClosePresentBoxPopoutPanel", &MainPanel::OnClickClosePresentBoxPopoutPanel);
    in.op("OnClickGoToPresentBoxUrl", &MainPanel::OnClickGoToPresentBoxUrl);
    in.op("UrlGoToPresentSite", &MainPanel::UrlGoToPresentSite);
    in.op("OnClickSetActiveBackgroundPopoutPanel", &MainPanel::OnClickSetActiveBackgroundPopoutPanel);
    in.op("OnClickBackgroundBoxPopoutCheckBox", &MainPanel::OnClickBackgroundBoxPopoutCheckBox);
    in.op("OnClickCloseBackgroundPopoutPopoutPanel", &MainPanel::OnClickCloseBackgroundPopoutPopoutPanel);
    in.op("OnClickSetActivePersBookPopoutPanel", &MainPanel::OnClickSetActivePersBookPopoutPanel);
    in.op("ShowPersBookPopoutOnce", &MainPanel::ShowPersBookPopoutOnce);
    in.op("OnClickChangeBookImageRight", &MainPanel::OnClickChangeBookImageRight);
    in.op("OnClickChangeBookImageLeft", &MainPanel::OnClickChangeBookImageLeft);
    in.op("OnClickPersBookPopoutCheckBox", &MainPanel::OnClickPersBookPopoutCheckBox);
    in.op("OnClickClosePersBookPopoutPanel", &MainPanel::OnClickClosePersBookPopoutPanel);
    in.op("IsParentalControlPanelActiveSetActive", &MainPanel::IsParentalControlPanelActiveSetActive);
    in.op("OnClickCloseParantelControlPanel", &MainPanel::OnClickCloseParantelControlPanel);
    in.op("OnClickShare", &MainPanel::OnClickShare);
    in.op("ProcessShare", &MainPanel::ProcessShare);
    in.op("OnClickSetActiveSharePanel", &MainPanel::OnClickSetActiveSharePanel);
    in.op("OnClickCloseSharePanel", &MainPanel::OnClickCloseSharePanel);
    in.op("OnClickSetActiveInfoPanel", &MainPanel::OnClickSetActiveInfoPanel);
    in.op("OnClickCloseInfoPanel", &MainPanel::OnClickCloseInfoPanel);
    // Called by name, this does only the wait and the putting away; the motion itself is started
    // by OnClickCloseInfoPanel.
    in.op("CloseInfoPanel", [this](std::vector<CallArg>&) {
        startRoutine(CloseInfoPanel());
        return CallResult{};
    });
    in.op("OnCLickSetActivePersonalizedSamplePanel", &MainPanel::OnCLickSetActivePersonalizedSamplePanel);
    in.op("OnClickBackFromPersonlzedSamplePanel", &MainPanel::OnClickBackFromPersonlzedSamplePanel);
    in.op("ClosePersonalizedSamplePanel", [this](std::vector<CallArg>&) {
        startRoutine(ClosePersonalizedSamplePanel());
        return CallResult{};
    });
    in.op("OnClickPlaySample", &MainPanel::OnClickPlaySample);
    in.op("OnClickGoToProfileCreationPanel", &MainPanel::OnClickGoToProfileCreationPanel);
    // Only the last part of the naming route: stopping the sample and showing the settings screen
    // happen in OnClickGoToProfileCreationPanel.
    in.op("OpenProfileTabNamingAsync", [this](std::vector<CallArg>&) {
        startRoutine(OpenProfileTabNamingAsync());
        return CallResult{};
    });
}

void MainPanel::ReadPanelSettings() {
    const Json& settings = engine().platform().settings;
    // Both panels are on unless the settings say false.
    showNewStuffPanel = SettingFlag(settings, "showNewStuffPanel", true);
    isPresentBoxPanelShow = SettingFlag(settings, "isPresentBoxPanelShow", true);
}

// The spreads of every personalised book, in catalogue order.
void MainPanel::FillPersBookSpreads() {
    // Emptied first, so that filling again does not list the spreads twice; without a data manager
    // the list stays empty.
    persPopoutPanelImages.clear();
    if (!dataManager) return;
    for (const Book& book : dataManager->books) {
        if (!book.isBookPersonalized) continue;
        // All books go into one flat list: two personalised books with 3 and 4 spreads give
        // indexes 0 to 2 and 3 to 6, with nothing marking where one book ends.
        persPopoutPanelImages.insert(persPopoutPanelImages.end(), book.displayImages.begin(), book.displayImages.end());
    }
    // Also reached when there are personalised books but none of them has images.
    if (persPopoutPanelImages.empty()) Log::warning("MainPanel: no personalised book has spreads to show");
}

// Steps 1 to 4 of a showing.
void MainPanel::ShowingChecksBeforeMusic() {
    // The caller must have made sure that dataManager is set. The checks below are independent of
    // each other, so one showing can open several panels, in this order.
    DataManager& d = *dataManager;
    // The flag stays up here on purpose: EndTutorial reads it to go back to the profile panel, and
    // clears it there.
    if (d.isTutorialStartedFromProfileMenu) StartTutorial();
    if (d.isBkgTutorialStartedFromProfileMenu) {
        OnClickSetActiveBackgroundPopoutPanel();
        // Without this the start-up check further down could open the same panel a second time in
        // this showing.
        isbackgroundModePanelAppStart = false;
    }
    // Until the tutorial has been played this panel is held back; EndTutorial then opens it
    // itself.
    if (showNewStuffPanel && !d.isNewStuffPanelShownOnce && d.isTutorialBeenPlayed) SetActiveNewStuffPanel();
    // Four conditions must meet: switched on in the settings, not yet offered since the start, not
    // ticked away by the user, and the tutorial played. The middle flag falls below, so later
    // showings skip the offer even if the box was never ticked.
    if (isPresentBoxPanelShow && isPresentBoxPanelAppStart && !d.isPresentBoxChecked && d.isTutorialBeenPlayed) {
        OnClickSetActivePresentBoxPopoutPanel();
        isPresentBoxPanelAppStart = false;
    }
    // The same rule as for the present box, but with no setting to switch it off.
    if (isbackgroundModePanelAppStart && !d.isBackgroudModeBoxChecked && d.isTutorialBeenPlayed) {
        OnClickSetActiveBackgroundPopoutPanel();
        isbackgroundModePanelAppStart = false;
    }
    // The total is compared with "at least", since points can jump past 50: 48 and a share reward
    // of 5 make 53, and the panel comes with the next showing.
    if (d.storyPoints >= 50 && !d.isDropsPanelShownOnce) {
        tile::show(droopsPanel, true);
        d.isDropsPanelShownOnce = true;
        // The mark is set in memory for this run and stored for the later ones; with only one of
        // them the panel would come again.
        PlayerPrefsManager::SetDropsPanel(1);
    }
}

// Step 10 of a showing.
void MainPanel::ShowingChecksAfterCounter() {
    // As before the music, dataManager must be set by now.
    DataManager& d = *dataManager;
    if (d.is30DropsCollected) {
        tile::show(got30DropsPanel, true);
        // The flag is a single notice, used up by showing the panel; it must be raised again for
        // another one.
        d.is30DropsCollected = false;
    }
    // Until the user has rated, the panel keeps coming back: with showRatingPanel at 5 it appears
    // when the counter reaches 5, and the count then begins again from 0.
    if (d.showRatingPanelCounter >= d.showRatingPanel && !d.isRated) {
        tile::show(rateUsPanel, true);
        d.showRatingPanelCounter = 0;
    }
    // Each showing starts with both boxes drawn unticked, whatever was tapped in the last one.
    ShowCheckMark(presentBoxPopoutPanelCheckBox, false);
    ShowCheckMark(persPopoutPanelCheckBox, false);
}

// The time step is not used: the sample's end is read from the playback position, not counted
// here.
void MainPanel::update(float) {
    CheckGate();
    CheckSampleEnd();
    OwnRecordingsFrame();
}

// Hiding the screen ends what only makes sense while it is seen: an armed gate must not
// pass a gesture made on another screen, and a panel half slid away is put away.
void MainPanel::onDisable() {
    gate_.Close();
    // Both requests fall together with the gate; one left standing could be carried out by a later
    // pass that was meant for something else.
    isShareButtonCLicked = false;
    isPresentBoxUrlInitialized = false;
    // The closing routines may not get to their end once the screen is hidden, so their result is
    // brought about here.
    FinishSlides();
}

}  // namespace bk
