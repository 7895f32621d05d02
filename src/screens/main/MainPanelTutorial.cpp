// The tutorial: nine screens on one backdrop, walked by next and back; screen 6 is kept in
// the layout and never reached.
#include <string>

#include "engine/scene/element.h"
#include "engine/log.h"
#include "model/DataManager.h"
#include "screens/main/MainPanel.h"
#include "common/TileLook.h"
#include "storage/PlayerPrefsManager.h"

namespace bk {

namespace {
constexpr int kInert = -1;
constexpr int kEnd = -2;
// Next and back of screens 0 … 8.
constexpr int kNext[MainPanel::kTutorialScreens] = {1, 2, 3, 4, 5, 7, kInert, 8, kEnd};
constexpr int kBack[MainPanel::kTutorialScreens] = {kInert, 0, 1, 2, 3, 4, kInert, 5, 7};
constexpr int kAchievementsScreen = 7;

// The current screen as an index of the tables; -1 (logged) for a value set from outside
// that is no screen.
int CurrentScreen(TutorialScreenEnums screen) {
    int k = static_cast<int>(screen);
    if (k >= 0 && k < MainPanel::kTutorialScreens) return k;
    Log::error("MainPanel: tutorial screen " + std::to_string(k) + " does not exist");
    return -1;
}
}  // namespace

void MainPanel::StartTutorial() {
    for (Element* screen : tutorialPanel) tile::show(screen, false);
    tile::show(tutorialPanelMain, true);
    ShowTutorialScreen(0);
}

void MainPanel::ShowTutorialScreen(int screen) {
    int current = CurrentScreen(tutorialEnumScreen);
    if (current >= 0 && current != screen) tile::show(tutorialPanel[current], false);
    tutorialEnumScreen = static_cast<TutorialScreenEnums>(screen);
    tile::show(tutorialPanel[screen], true);
    if (screen != kAchievementsScreen) return;
    // Back on screen 7 before its bar was full: one bar filling, from empty.
    if (tutorialBarFilling_) stopRoutine(tutorialBarFilling_);
    tutorialBarFilling_ = startRoutine(FillAchivementLoadingBarTutorial());
}

void MainPanel::OnClickNextTutorial() {
    int current = CurrentScreen(tutorialEnumScreen);
    if (current < 0) return;
    int next = kNext[current];
    if (next == kEnd) EndTutorial();
    else if (next != kInert) ShowTutorialScreen(next);
}

void MainPanel::OnClickBackTutorial() {
    int current = CurrentScreen(tutorialEnumScreen);
    if (current < 0) return;
    int back = kBack[current];
    if (back != kInert) ShowTutorialScreen(back);
}

void MainPanel::EndTutorial() {
    DataManager& d = *dataManager;
    tile::show(tutorialPanel[8], false);
    tile::show(tutorialPanelMain, false);
    d.isTutorialBeenPlayed = true;
    if (!d.isNewStuffPanelShownOnce) SetActiveNewStuffPanel();
    if (isPresentBoxPanelShow && !d.isPresentBoxChecked) OnClickSetActivePresentBoxPopoutPanel();
    PlayerPrefsManager::SetTutorial(1);
    if (d.isTutorialStartedFromProfileMenu) {
        d.isTutorialStartedFromProfileMenu = false;
        OpenProfilePanel();
    }
}

// Every item shows as unlocked; the bar grows 0.03 a frame up to 1.1 (full from 1.0 on).
// Steps are counted, not summed, so the values are exact multiples.
Routine MainPanel::FillAchivementLoadingBarTutorial() {
    Element* screen = tutorialPanel[kAchievementsScreen];
    if (!screen) co_return;
    int n = static_cast<int>(childrenObjectsInSv[kAchievementsList].size());
    tile::setText(screen->get("Holder/Txt_NumberOfItemsUnlocked"),
                  "Otključani predmeti: " + std::to_string(n) + " / " + std::to_string(n));
    Element* bar = screen->get("Holder/LoadBar/Image");
    for (int step = 0; step * 3 <= 110; ++step) {
        tile::setFill(bar, static_cast<float>(step) * 0.03f);
        co_await Wait::nextFrame();
    }
    tutorialBarFilling_ = {};
}

}  // namespace bk
