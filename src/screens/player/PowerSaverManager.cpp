/*
 * Counts the seconds of untouched playback and shows the overlay when the limit is reached; start
 * finds the managers whose state update reads each frame, and a touch begins the count again.
 */
#include "screens/player/PowerSaverManager.h"

#include "audio/AudioManager.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"

namespace bk {

void PowerSaverManager::describe(Inspector& in) {
    in.field("timer", timer)
        .field("activatePowerSaverScreen", activatePowerSaverScreen)
        .field("powerSaverScreenOn", powerSaverScreenOn)
        .field("powerSaverPanel", powerSaverPanel);
}

void PowerSaverManager::start() {
    // The overlay replaces the device's own dimming, so that the story is never cut off.
    engine().platform().screen.setSleepNever();
    audioManager = scene().findOn<AudioManager>("ScriptsManager");
    dataManager = scene().findOn<DataManager>("ScriptsManager");
}

bool PowerSaverManager::TouchedThisFrame() {
    const Input& input = engine().input();
    // A finger held down counts in every frame, a mouse button only in the frame it goes down.
    return input.touchCount() > 0 || input.mouseWentDown();
}

void PowerSaverManager::update(float dt) {
    if (TouchedThisFrame()) {
        timer = 0;
        powerSaverScreenOn = false;
    }
    if (!audioManager || !dataManager) return;
    // Without playback or with isLockScreen off the count stands still; it does not return to
    // zero.
    if (!audioManager->audioTrackStartedPlaying || !dataManager->isLockScreen) return;
    timer += dt;
    // The flag keeps the panel from being activated again every frame while the timer runs on.
    if (timer >= float(activatePowerSaverScreen) && !powerSaverScreenOn) {
        powerSaverScreenOn = true;
        if (powerSaverPanel) powerSaverPanel->setActive(true);
    }
}

}  // namespace bk
