// Sharing the app, and its one-time reward of five drops.
#include <string>

#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "model/DataManager.h"
#include "screens/main/MainPanel.h"
#include "common/TileLook.h"
#include "services/ShareManager.h"
#include "storage/PlayerPrefsManager.h"
#include "storage/StoreTransaction.h"

namespace bk {

namespace {
constexpr int kShareReward = 5;
}

void MainPanel::OnClickShare() {
    // Only one request may wait behind the gate: the link's flag is dropped before the sharing
    // flag is raised.
    isPresentBoxUrlInitialized = false;
    isShareButtonCLicked = true;
    OpenGate();
}

void MainPanel::ProcessShare() {
    // The request is used up first, so one pass of the gate shares once.
    isShareButtonCLicked = false;
    if (shareManager) shareManager->Share();
    else Log::error("MainPanel: no ShareManager on ScriptsManager");
    if (dataManager && !dataManager->isSharedOnce) {
        // Lives to the end of the block, so it has to be opened before the points are stored.
        StoreTransaction together(engine().platform().files);
        // Given only while isSharedOnce is false: a first share takes 45 points to 50, a second
        // leaves them at 50.
        dataManager->storyPoints += kShareReward;
        dataManager->isSharedOnce = true;
        PlayerPrefsManager::SetPointsAndSharedOnce(dataManager->storyPoints);
        tile::setText(storyPointsCounter, std::to_string(dataManager->storyPoints));
        ShowShareIcons();
    }
    // Logged for each share, with or without the reward.
    engine().platform().services.logEvent({"share", {{"content_type", "image"}, {"method", "none"}}});
}

// "Icon_Share10" promises the reward until it is given.
void MainPanel::ShowShareIcons() {
    if (!shareButton || !dataManager) return;
    // The two conditions are opposites, so exactly one icon is asked to show.
    tile::show(shareButton->get("Icon_Share"), dataManager->isSharedOnce);
    tile::show(shareButton->get("Icon_Share10"), !dataManager->isSharedOnce);
}

void MainPanel::OnClickSetActiveSharePanel() { tile::show(sharePanel, true); }

void MainPanel::OnClickCloseSharePanel() { tile::show(sharePanel, false); }

}  // namespace bk
