/*
 * Shows a random line and a filling bar, then hands over to the main screen. awake loads the lines
 * and picks one; update counts the time and, at kShowSeconds, activates _mainPanel and starts the
 * routine that hides the intro.
 */
#include "screens/main/IntroPanel.h"

#include <algorithm>

#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "screens/main/ScreenRandom.h"

namespace bk {

void IntroPanel::describe(Inspector& in) {
    in.field("timer", timer)
        .field("loadingBarFull", loadingBarFull)
        .field("_mainPanel", _mainPanel)
        .field("introTextObject", introTextObject)
        .field("loadingBar", loadingBar)
        .field("introText", introText);
}

void IntroPanel::awake() {
    LoadIntroLines();
    ShowRandomLine();
}

void IntroPanel::LoadIntroLines() {
    Json lines = engine().platform().resources.readCatalogue("intro.json");
    if (!lines.is_object() || !lines.contains("introText") || !lines["introText"].is_array()) {
        Log::warning("Intro lines missing from intro.json; the intro keeps its layout text");
        return;
    }
    // Entries that are not strings are skipped.
    for (const Json& line : lines["introText"]) {
        if (line.is_string()) introText.push_back(line.get<std::string>());
    }
}

void IntroPanel::ShowRandomLine() {
    if (introText.empty() || !introTextObject) return;
    std::size_t pick = screenRandom(engine().platform()).index(introText.size());
    introTextObject->setText(introText[pick]);
}

void IntroPanel::update(float dt) {
    timer += dt;
    if (loadingBar && loadingBar->image) {
        // Half the time, 2.25 of 4.5 seconds, gives 0.5. The clamp is needed because the last dt
        // can carry timer past the end.
        loadingBar->image->fill = std::clamp(timer / kShowSeconds, 0.0f, 1.0f);
    }
    if (loadingBarFull || timer < kShowSeconds) return;
    if (_mainPanel) {
        _mainPanel->setActive(true);
    } else {
        Log::error("IntroPanel: no main screen to hand over to");
    }
    // Set even when there is no main screen, so that later updates neither repeat the hand-over
    // nor start a second routine.
    loadingBarFull = true;
    startRoutine(HideNextFrame());
}

Routine IntroPanel::HideNextFrame() {
    // Keeps the intro active for one more frame after the main screen is switched on.
    co_await Wait::nextFrame();
    element().setActive(false);
}

}  // namespace bk
