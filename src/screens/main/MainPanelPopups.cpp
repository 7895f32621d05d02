// The pop-ups with a do-not-show-again box: the gift offer, background playback and the
// personalised book. A box can only be ticked; its stored choice counts from the next start.
#include <string>

#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "model/DataManager.h"
#include "screens/main/MainPanel.h"
#include "common/TileLook.h"
#include "storage/PlayerPrefsManager.h"

namespace bk {

void MainPanel::ShowCheckMark(Element* box, bool shown) {
    tile::show(box ? box->get("Image/CheckMark") : nullptr, shown);
}

void MainPanel::OpenPopout(Element* popout) {
    tile::show(popoutPanels, true);
    tile::show(popout, true);
}

// The shared backdrop goes only with the last open pop-up, so that two pop-ups of one
// showing are seen one after the other instead of the second vanishing with the first.
void MainPanel::ClosePopout(Element* popout) {
    tile::show(popout, false);
    for (Element* other : {presentBoxPopoutPanel, backgroundModePopoutPanel, persBookPopoutPanel}) {
        if (other && other->activeSelf()) return;
    }
    tile::show(popoutPanels, false);
}

// ---- Gift offer ---------------------------------------------------------------------------

void MainPanel::OnClickSetActivePresentBoxPopoutPanel() {
    OpenPopout(presentBoxPopoutPanel);
    if (dataManager && dataManager->isPresentBoxChecked) ShowCheckMark(presentBoxPopoutPanelCheckBox, true);
}

void MainPanel::OnClickPresentBoxPopoutCheckBox() {
    ShowCheckMark(presentBoxPopoutPanelCheckBox, true);
    checkBox_presentBoxPopout_isChanged = true;
}

void MainPanel::OnClickClosePresentBoxPopoutPanel() {
    ClosePopout(presentBoxPopoutPanel);
    isPresentBoxUrlInitialized = false;
    if (checkBox_presentBoxPopout_isChanged) PlayerPrefsManager::SetPresentBoxChecked(1);
}

void MainPanel::OnClickGoToPresentBoxUrl() {
    isShareButtonCLicked = false;
    isPresentBoxUrlInitialized = true;
    OpenGate();
}

void MainPanel::UrlGoToPresentSite() {
    isPresentBoxUrlInitialized = false;
    const Json& settings = engine().platform().settings;
    auto link = settings.find("giftPageLink");
    if (link == settings.end() || !link->is_string() || link->get<std::string>().empty()) {
        Log::warning("Settings give no giftPageLink; the gift page cannot open");
        return;
    }
    engine().platform().services.openLink(link->get<std::string>());
}

// ---- Background playback ------------------------------------------------------------------

void MainPanel::OnClickSetActiveBackgroundPopoutPanel() {
    OpenPopout(backgroundModePopoutPanel);
    if (checkBox_backgroundMode_isChanged) ShowCheckMark(backgroundModePopoutPanelCheckBox, true);
}

void MainPanel::OnClickBackgroundBoxPopoutCheckBox() {
    ShowCheckMark(backgroundModePopoutPanelCheckBox, true);
    checkBox_backgroundMode_isChanged = true;
}

void MainPanel::OnClickCloseBackgroundPopoutPopoutPanel() {
    ClosePopout(backgroundModePopoutPanel);
    if (checkBox_backgroundMode_isChanged) PlayerPrefsManager::SetBackgroundModeBoxChecked(1);
    if (dataManager && dataManager->isBkgTutorialStartedFromProfileMenu) {
        dataManager->isBkgTutorialStartedFromProfileMenu = false;
        OpenProfilePanel();
    }
}

// ---- Personalised book --------------------------------------------------------------------

void MainPanel::OnClickSetActivePersBookPopoutPanel() {
    OpenPopout(persBookPopoutPanel);
    ShowPersBookSpread();
}

// Bound after the personalised tab's switch: the first time in a run, unless the box was
// ticked in an earlier one.
void MainPanel::ShowPersBookPopoutOnce() {
    if (!isPersBookPanelAppStart || (dataManager && dataManager->isPersBookChecked)) return;
    isPersBookPanelAppStart = false;
    OnClickSetActivePersBookPopoutPanel();
}

void MainPanel::ShowPersBookSpread() {
    int count = static_cast<int>(persPopoutPanelImages.size());
    if (count == 0) return;
    if (bookSpreadIndex < 0 || bookSpreadIndex >= count) bookSpreadIndex = 0;
    tile::setPicture(persPopoutImage, persPopoutPanelImages[static_cast<std::size_t>(bookSpreadIndex)]);
}

void MainPanel::OnClickChangeBookImageRight() {
    int count = static_cast<int>(persPopoutPanelImages.size());
    if (count == 0) return;
    bookSpreadIndex = bookSpreadIndex + 1 >= count ? 0 : bookSpreadIndex + 1;
    ShowPersBookSpread();
}

void MainPanel::OnClickChangeBookImageLeft() {
    int count = static_cast<int>(persPopoutPanelImages.size());
    if (count == 0) return;
    bookSpreadIndex = bookSpreadIndex - 1 < 0 ? count - 1 : bookSpreadIndex - 1;
    ShowPersBookSpread();
}

void MainPanel::OnClickPersBookPopoutCheckBox() {
    ShowCheckMark(persPopoutPanelCheckBox, true);
    checkBox_persPopout_isChanged = true;
}

void MainPanel::OnClickClosePersBookPopoutPanel() {
    ClosePopout(persBookPopoutPanel);
    if (checkBox_persPopout_isChanged) PlayerPrefsManager::SetPersPopoutChecked(1);
}

}  // namespace bk
