// The play-all-favourites mode: the lullaby choice, the end of the run and the closing
// countdown after which the app closes itself so that a child can fall asleep.

#include <cmath>

#include "audio/AudioManager.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "model/DataManager.h"
#include "screens/player/PowerSaverManager.h"
#include "screens/player/StoryPanel.h"

namespace bk {

// Carries a run through all favourites from the lullaby choice to the closing of the app. The
// start remembers the autoplay and relaxing-music flags before it turns both on, and a choice in
// the lullaby panel then presses the yellow play button. EndOfClipRules calls FavoritesRunEndCheck
// at the end of a clip, which either leaves the run going or clears its flags and begins the
// closing countdown. From then on a routine waits to quit, while update calls CountdownFrame to
// show the seconds and to look for the touch that cancels.
void StoryPanel::FavoritesRunStart() {
    DataManager& dm = *dataManager;
    if (chooseLullabyPanel) chooseLullabyPanel->setActive(true);
    SetIcon(repeatLullabyButton, dm.repeatLullabyOnFavoriteStories ? "Sprites/option_on" : "Sprites/option_off");
    tempAutoplay = dm.isAutoplayingOn;
    tempRelaxing = dm.isRelaxingMusicOn;
    dm.isAutoplayingOn = true;
    dm.isRelaxingMusicOn = true;
}

// Compares the selected id with the last index, so with 5 favourites id 4 is the last. The size is
// cast to int before 1 is taken off, so an empty list gives -1 and not a huge unsigned number.
bool StoryPanel::IsLastFavorite() const {
    return dataManager->selectedStoryId == int(dataManager->storyTracksFavoriteStories.size()) - 1;
}

void StoryPanel::ChooseLullaby(LullabiesEnum lullaby) {
    if (!dataManager) return;
    dataManager->lullabyType = lullaby;
    if (chooseLullabyPanel) chooseLullabyPanel->setActive(false);
    OnClickYellowPlayButton();
}

void StoryPanel::OnClickShortLul() { ChooseLullaby(LullabiesEnum::ShortLullaby); }
void StoryPanel::OnClickLongLul() { ChooseLullaby(LullabiesEnum::LongLullaby); }
void StoryPanel::OnClickSoloGuitarLul() { ChooseLullaby(LullabiesEnum::GuitarLullaby); }
void StoryPanel::OnClickDreamWorldLul() { ChooseLullaby(LullabiesEnum::DreamWorldLullaby); }

void StoryPanel::OnClickNoLul() {
    if (!dataManager) return;
    dataManager->isRelaxingMusicOn = false;
    // OnClickRepeatAllFavorites takes its lullaby flag from here, so a repeated run stays without
    // a lullaby too.
    tempRelaxing = false;
    SetIcon(lullabyButton, "Sprites/lullaby_off");
    if (chooseLullabyPanel) chooseLullabyPanel->setActive(false);
    OnClickYellowPlayButton();
}

void StoryPanel::OnClickRepeatLulAtEnd() {
    if (!dataManager) return;
    // A reference, so the flip lands in the DataManager, where FavoritesRunEndCheck reads it.
    bool& repeat = dataManager->repeatLullabyOnFavoriteStories;
    repeat = !repeat;
    SetIcon(repeatLullabyButton, repeat ? "Sprites/option_on" : "Sprites/option_off");
}

void StoryPanel::OnClickBack_PanelChooseLul() {
    if (chooseLullabyPanel) {
        if (Element* holder = chooseLullabyPanel->get("Holder")) holder->setActive(false);
    }
    ResetingStoryPanel();
    LeaveTo("MainPanel");
}

// Read at the end of a clip, before the other end rules change the flags.
void StoryPanel::FavoritesRunEndCheck() {
    DataManager& dm = *dataManager;
    if (!IsLastFavorite()) return;
    bool lullabyDone = dm.isRelaxingMusicOn && isRelaxingMusicPlaying && !dm.repeatLullabyOnFavoriteStories;
    // With relaxing music on, the end of the last story is not yet the end of the run: a later
    // rule of EndOfClipRules starts the lullaby, and the lullaby's own end gets past this line.
    // With repeat on, it returns here each time and the lullaby plays again.
    if (dm.isRelaxingMusicOn && !lullabyDone) return;
    // The later end rules of the same frame see these flags cleared, so none of them starts a
    // lullaby or moves on by autoplay.
    dm.isPlayAllFavorites = false;
    dm.isAutoplayingOn = false;
    dm.isRelaxingMusicOn = false;
    SetLullabyIcon();
    if (endOfFavoritesPanel) endOfFavoritesPanel->setActive(true);
    QuitApplication();
}

void StoryPanel::OnClickRepeatAllFavorites() {
    if (!dataManager) return;
    dataManager->isPlayAllFavorites = true;
    dataManager->isAutoplayingOn = true;
    dataManager->isRelaxingMusicOn = tempRelaxing;
    SetLullabyIcon();
    if (endOfFavoritesPanel) endOfFavoritesPanel->setActive(false);
    OnClickYellowPlayButton();
}

void StoryPanel::OnCLickLeaveFavoritePanel() {
    // Looked up before anything is hidden or reset, so a missing screen leaves the run as it was.
    Element* next = ScreenNamed(forwardToBookStore ? "BookPanel" : "MainPanel");
    if (!next) {
        // Nowhere to go: the run goes on as if the user had chosen to stay.
        OnClickChooseLulContinue();
        return;
    }
    if (leaveFavoritesAlert) leaveFavoritesAlert->setActive(false);
    if (forwardToBookStore) dataManager->selectedStoryId = forwardToBookStoreTempIndex;
    ResetingStoryPanel();
    HandOverTo(*next);
}

void StoryPanel::OnClickChooseLulContinue() {
    if (leaveFavoritesAlert) leaveFavoritesAlert->setActive(false);
    forwardToBookStore = false;
    if (audioManager) audioManager->ContinueAudioTrack(slider && slider->slider ? slider->slider->value : 0.0f);
}

// Each start begins a fresh countdown.
void StoryPanel::QuitApplication() {
    // An earlier routine left waiting would quit the app at its own, earlier time.
    StopClosingCountdown();
    countdownTimer = tempCountdownTimer;
    countdownRoutine_ = startRoutine(ClosingCountdown());
}

Routine StoryPanel::ClosingCountdown() {
    Log::info("Uslo u gasenje aplikacije");
    isQuitAppStarted = true;
    if (countdownPanel) countdownPanel->setActive(true);
    // The wait takes the full length once, here. CountdownFrame lowers the same variable
    // afterwards, but only for the caption, the fade and the dim; it does not shorten the wait.
    co_await Wait::seconds(countdownTimer);
    // The platform's quit tells every component first, so the listen counters of the run
    // are written before the app ends.
    engine().quit();
}

void StoryPanel::StopClosingCountdown() {
    if (countdownRoutine_) stopRoutine(countdownRoutine_);
    countdownRoutine_ = {};
}

void StoryPanel::CountdownFrame(float dt) {
    countdownTimer -= dt;
    FadeWithCountdown();
    // Fractions are dropped: 9.7 seconds left show as 9, and the last second shows as 0.
    int seconds = int(std::trunc(countdownTimer)) % 60;
    if (countdownPanel) {
        if (Element* title = countdownPanel->get("Holder/Title")) {
            title->setText("Aplikacija će se ugasiti za " + std::to_string(seconds) + " sec");
        }
    }
    Input& input = engine().input();
    // Only the lifting of a single finger keeps the app open; a finger still down or a second one
    // on the screen does not.
    if (input.touchCount() != 1 || input.touch(0).phase != TouchPhase::Ended) return;
    CancelClosingCountdown();
    if (powerSaverManager && powerSaverManager->powerSaverPanel) powerSaverManager->powerSaverPanel->setActive(false);
}

// Undoes the countdown: the routine is stopped before it can quit, the cleared flag ends the
// CountdownFrame calls, and CancelGentleEnd brings back the sound and removes the dim.
void StoryPanel::CancelClosingCountdown() {
    StopClosingCountdown();
    isQuitAppStarted = false;
    if (countdownPanel) countdownPanel->setActive(false);
    countdownTimer = tempCountdownTimer;
    CancelGentleEnd();
}

}  // namespace bk
