// "Stop after this story" (or after 2 or 3): a parent's choice behind the adult gate. Autoplay
// goes on only that far; then the lullaby (when relaxing music is on), the end panel and the
// closing countdown, as at the end of the favourites run. The choice lives for this run only.
#include <string>

#include "audio/AudioManager.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "model/DataManager.h"
#include "screens/player/StoryPanel.h"

namespace bk {

namespace {
constexpr int kMostStoriesToStopAfter = 3;

std::string ChoiceText(int stories) {
    switch (stories) {
        case 0: return "Isključeno";
        case 1: return "Nakon ove priče";
        default: return "Nakon " + std::to_string(stories) + " priče";
    }
}

std::string TimerText(int minutes) { return "nakon " + std::to_string(minutes) + " min"; }
}  // namespace

void StoryPanel::OnClickOpenStopAfterPanel() {
    ShowStopAfterChoice();
    if (stopAfterPanel) stopAfterPanel->setActive(true);
}

void StoryPanel::OnClickCloseStopAfterPanel() {
    if (stopAfterPanel) stopAfterPanel->setActive(false);
}

// Choosing only asks for the gate; its passage sets the choice.
void StoryPanel::OnClickStopAfterChoice(int stories) {
    if (stories < 0 || stories > kMostStoriesToStopAfter) {
        Log::warning("StoryPanel: no stop-after choice " + std::to_string(stories));
        return;
    }
    pendingStopAfterChoice_ = stories;
    if (stopAfterPanel) stopAfterPanel->setActive(false);
    gate_.Open(*this, parentalControlPanel);
}

void StoryPanel::OnClickCloseParantelControlPanel() {
    gate_.Close();
    pendingStopAfterChoice_ = 0;
    pendingSleepTimerMinutes_ = -1;
}

void StoryPanel::CheckStopAfterGate() {
    switch (gate_.Check(engine().input())) {
        case AdultGate::Verdict::Pass:
            if (pendingSleepTimerMinutes_ >= 0) SetSleepTimerMinutes(pendingSleepTimerMinutes_);
            else SetStopAfterStories(pendingStopAfterChoice_);
            break;
        case AdultGate::Verdict::Cancel: OnClickCloseParantelControlPanel(); break;
        case AdultGate::Verdict::None: break;
    }
}

// Counting starts with the story now on: "after this story" is the one playing.
void StoryPanel::SetStopAfterStories(int stories) {
    if (stories < 0 || stories > kMostStoriesToStopAfter) {
        Log::warning("StoryPanel: no stop-after choice " + std::to_string(stories));
        return;
    }
    gate_.Close();
    pendingStopAfterChoice_ = 0;
    pendingSleepTimerMinutes_ = -1;
    stopAfterStories = stories;
    storiesEndedTowardsStop = 0;
    // "Off" ends the evening's plan altogether: the sleep timer too.
    if (stories == 0 && sleepTimerMinutes != 0) {
        SetSleepTimerMinutes(0);
        return;
    }
    ShowStopAfterChoice();
}

void StoryPanel::ShowStopAfterChoice() {
    if (stopAfterPanel) {
        std::string now = sleepTimerMinutes == 0 ? ChoiceText(stopAfterStories)
                          : stopAfterStories == 0 ? TimerText(sleepTimerMinutes)
                                                  : ChoiceText(stopAfterStories) + ", " + TimerText(sleepTimerMinutes);
        if (Element* status = stopAfterPanel->get("Holder/Status")) status->setText("Sada: " + now);
    }
    if (sleepTimerMinutes != 0) {
        ShowSleepTimerBadge();
        return;
    }
    if (stopAfterButton) {
        if (Element* badge = stopAfterButton->get("Badge")) {
            badge->setActive(stopAfterStories > 0);
            badge->setText(std::to_string(stopAfterStories));
        }
    }
}

bool StoryPanel::StopAfterReached() const {
    return stopAfterStories > 0 && storiesEndedTowardsStop >= stopAfterStories;
}

// At the end of a clip, before the other end rules. The Nth story's end (its listen already
// counted) leads to the lullaby when relaxing music is on, else straight to the end; the
// lullaby's end then ends the evening.
void StoryPanel::StopAfterEndCheck() {
    if (!isRelaxingMusicPlaying) ++storiesEndedTowardsStop;
    if (!StopAfterReached()) return;
    if (audioManager->isLoopEnabled) {
        // Repeat would start the story again: the parent asked for the end.
        audioManager->isLoopEnabled = false;
        SetIcon(repeatButton, "Sprites/repeat_off");
    }
    if (dataManager->isRelaxingMusicOn && !isRelaxingMusicPlaying) {
        // The other rules play the lullaby after a story, except between favourites.
        if (dataManager->isPlayAllFavorites && !IsLastFavorite()) PlayRelaxingMusic();
        return;
    }
    EndTheEveningAfterStopChoice();
}

// The settings are switched off in memory only and given back when the player is left, so
// that nothing the parent set is stored differently.
void StoryPanel::EndTheEveningAfterStopChoice() {
    DataManager& dm = *dataManager;
    // Ended twice (the timer and a stop choice): the settings held the first time stay.
    if (!isStopAfterEnded) {
        stopAfterTempAutoplay = dm.isAutoplayingOn;
        stopAfterTempRelaxing = dm.isRelaxingMusicOn;
    }
    isStopAfterEnded = true;
    dm.isPlayAllFavorites = false;
    dm.isAutoplayingOn = false;
    dm.isRelaxingMusicOn = false;
    SetLullabyIcon();
    stopAfterStories = 0;
    storiesEndedTowardsStop = 0;
    ShowStopAfterChoice();
    if (stopAfterEndPanel) stopAfterEndPanel->setActive(true);
    if (!isQuitAppStarted) QuitApplication();
}

void StoryPanel::RestoreSettingsHeldByStopAfter() {
    if (!isStopAfterEnded || !dataManager) return;
    dataManager->isAutoplayingOn = stopAfterTempAutoplay;
    dataManager->isRelaxingMusicOn = stopAfterTempRelaxing;
    isStopAfterEnded = false;
}

void StoryPanel::OnClickCloseStopAfterEndPanel() {
    if (stopAfterEndPanel) stopAfterEndPanel->setActive(false);
}

}  // namespace bk
