// One-time announcements: what is new, 50 drops, and the drops that buy a book discount.
#include "engine/scene/element.h"
#include "model/DataManager.h"
#include "screens/main/MainPanel.h"
#include "common/TileLook.h"
#include "storage/PlayerPrefsManager.h"

namespace bk {

void MainPanel::SetActiveNewStuffPanel() {
    tile::show(newStuffPanel, true);
    if (dataManager) dataManager->isNewStuffPanelShownOnce = true;
    startRoutine(FillAchivementLoadingBarNewStuffPanel());
    PlayerPrefsManager::SetNewStuffPanel(1);
}

void MainPanel::OnClickCloseNewStuffPanel() {
    if (dataManager) dataManager->isNewStuffPanelShownOnce = true;
    tile::show(newStuffPanel, false);
}

// 0.01 a frame up to 1.1, counted in whole steps.
Routine MainPanel::FillAchivementLoadingBarNewStuffPanel() {
    Element* bar = newStuffPanel ? newStuffPanel->get("Holder/Info/Info0/LoadBar/Image") : nullptr;
    for (int step = 0; step <= 110; ++step) {
        tile::setFill(bar, static_cast<float>(step) * 0.01f);
        co_await Wait::nextFrame();
    }
}

void MainPanel::OnClickCloseDropsPanel() { tile::show(droopsPanel, false); }

void MainPanel::OnClickClose30DropsPanel() { tile::show(got30DropsPanel, false); }

// From the 30-drops panel or the personalised-book pop-up to the books tab.
void MainPanel::OnClickSeeMoreBookPanel() {
    tile::show(got30DropsPanel, false);
    tile::show(persBookPopoutPanel, false);
    ClosePopout(nullptr);
    if (checkBox_persPopout_isChanged) PlayerPrefsManager::SetPersPopoutChecked(1);
    TabButtonClicked(kBooksList);
}

}  // namespace bk
