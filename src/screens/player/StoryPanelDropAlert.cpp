// The drop alert: shown at once, slid in at the end of the frame, out after 3 s, hidden 1 s
// later. A new alert may start while an earlier one runs; both act on the same alert.

#include "engine/scene/element.h"
#include "model/AchievementManager.h"
#include "model/DataManager.h"
#include "screens/player/StoryPanel.h"

namespace bk {

namespace {
constexpr double kShownSeconds = 3.0;
constexpr double kSlideOutSeconds = 1.0;
}  // namespace

Routine StoryPanel::DropAlertRoutine() {
    if (!dropAlert) co_return;
    dropAlert->setActive(true);
    if (Element* points = dropAlert->get("PointsText")) points->setText(std::to_string(dataManager->storyPoints));
    if (achievementManager) achievementManager->CheckForSolvedAchievements();
    co_await Wait::endOfFrame();

    int achieved = 0, unlocked = 0;
    bool unlockable = dataManager->IsNewAchivementUnlockable(achieved, unlocked);
    if (Element* ribbon = dropAlert->get("Ribbon")) ribbon->setActive(unlockable);
    if (dropBackdrop) dropBackdrop->setActive(true);
    if (dropAlert->animator) dropAlert->animator->set("isSlideTrue", true);
    co_await Wait::seconds(kShownSeconds);

    if (dropAlert->animator) dropAlert->animator->set("isSlideTrue", false);
    if (dropBackdrop) dropBackdrop->setActive(false);
    co_await Wait::seconds(kSlideOutSeconds);

    dropAlert->setActive(false);
}

}  // namespace bk
