/*
 * Lowers the frame rate from 30 to 5 while the overlay is shown and hides it on a second tap, for
 * which the first tap opens a window that update times out.
 */
#include "screens/player/PowerSaverPanel.h"

#include "engine/scene/element.h"
#include "engine/scene/engine.h"

namespace bk {

namespace {
constexpr int kSavingFrameRate = 5;
constexpr int kNormalFrameRate = 30;
constexpr float kDoubleTapSeconds = 1.0f;
}  // namespace

void PowerSaverPanel::describe(Inspector& in) {
    in.field("clickedCounter", clickedCounter).field("ifClickedOnce", ifClickedOnce).field("timer", timer);
    in.op("OnClickClosePanel", &PowerSaverPanel::OnClickClosePanel);
}

void PowerSaverPanel::onEnable() { engine().setTargetFrameRate(kSavingFrameRate); }

void PowerSaverPanel::onDisable() {
    // Tied to hiding and not to the double tap, so the normal rate returns however the overlay
    // goes away.
    engine().setTargetFrameRate(kNormalFrameRate);
    // A later showing starts with a full window again.
    CloseWindow();
}

void PowerSaverPanel::OnClickClosePanel() {
    // A count of 1 means the window is still open.
    if (clickedCounter == 1) {
        clickedCounter = 0;
        element().setActive(false);
        return;
    }
    clickedCounter = 1;
    ifClickedOnce = true;
    timer = 0;
}

void PowerSaverPanel::update(float dt) {
    if (!ifClickedOnce) return;
    timer += dt;
    // At five frames a second the timer moves in steps of about 0.2 s, so the window can close
    // that much late.
    if (timer >= kDoubleTapSeconds) CloseWindow();
}

void PowerSaverPanel::CloseWindow() {
    clickedCounter = 0;
    ifClickedOnce = false;
    timer = 0;
}

}  // namespace bk
