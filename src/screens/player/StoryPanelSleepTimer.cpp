// The sleep timer: 15, 30 or 45 minutes chosen behind the adult gate in the panel of "stop
// after this story". When the time is up, a story that ends within the next 3 minutes is
// heard to its end; otherwise the sound fades out over 30 s and the story stops there. Then
// the evening ends as after "stop after N": the good-night panel, the closing countdown, the
// app closes. The place reached is kept, so the next evening goes on from it. Only the frame
// clock moves the timer.
#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "model/DataManager.h"
#include "screens/player/PowerSaverManager.h"
#include "screens/player/StoryPanel.h"

namespace bk {

namespace {
constexpr float kHeardToEndWithin = 180;
constexpr float kSleepFadeSeconds = 30;

bool IsTimerChoice(int minutes) { return minutes == 0 || minutes == 15 || minutes == 30 || minutes == 45; }
}  // namespace

void StoryPanel::OnClickSleepTimerChoice(int minutes) {
    if (!IsTimerChoice(minutes)) {
        Log::warning("StoryPanel: no sleep timer of " + std::to_string(minutes) + " minutes");
        return;
    }
    pendingSleepTimerMinutes_ = minutes;
    if (stopAfterPanel) stopAfterPanel->setActive(false);
    gate_.Open(*this, parentalControlPanel);
}

// Each choice starts the time afresh; 0 switches the timer off (and a fade it began).
void StoryPanel::SetSleepTimerMinutes(int minutes) {
    if (!IsTimerChoice(minutes)) {
        Log::warning("StoryPanel: no sleep timer of " + std::to_string(minutes) + " minutes");
        return;
    }
    gate_.Close();
    pendingSleepTimerMinutes_ = -1;
    if (isSleepTimerFading) CancelSleepFade();
    sleepTimerMinutes = minutes;
    sleepTimerSecondsLeft = float(minutes) * 60.0f;
    isSleepTimerWaitingForEnd = false;
    ShowStopAfterChoice();
}

// Every frame while the player is shown.
void StoryPanel::SleepTimerFrame(float dt) {
    if (isSleepTimerFading) {
        SleepFadeFrame(dt);
        return;
    }
    if (sleepTimerMinutes == 0 || isSleepTimerWaitingForEnd) return;
    sleepTimerSecondsLeft = std::max(0.0f, sleepTimerSecondsLeft - dt);
    ShowSleepTimerBadge();
    if (sleepTimerSecondsLeft == 0) SleepTimeIsUp();
}

void StoryPanel::SleepTimeIsUp() {
    AudioManager& am = *audioManager;
    const AudioClipPtr& clip = am.musicSource.clip();
    if (!am.audioTrackStartedPlaying || !clip) {
        EndTheEveningOfTheTimer();
        return;
    }
    if (clip->length() - StoryPosition() <= kHeardToEndWithin) {
        isSleepTimerWaitingForEnd = true;
        // Repeat would start it again; nothing else follows it.
        if (am.isLoopEnabled) {
            am.isLoopEnabled = false;
            SetIcon(repeatButton, "Sprites/repeat_off");
        }
        return;
    }
    Log::info("Sleep timer: the sound fades out");
    isSleepTimerFading = true;
    sleepFadeSecondsLeft = kSleepFadeSeconds;
    am.FadeOutOutput(kSleepFadeSeconds);
    outputFading_ = true;
}

// The fade follows the frame clock; at its end the story stops where it is.
void StoryPanel::SleepFadeFrame(float dt) {
    Input& input = engine().input();
    if (input.touchCount() == 1 && input.touch(0).phase == TouchPhase::Ended) {
        // A touch keeps the evening going, as it keeps the app open during the countdown.
        CancelSleepFade();
        sleepTimerMinutes = 0;
        ShowStopAfterChoice();
        if (powerSaverManager && powerSaverManager->powerSaverPanel) powerSaverManager->powerSaverPanel->setActive(false);
        return;
    }
    sleepFadeSecondsLeft -= dt;
    if (sleepFadeSecondsLeft > 0) return;
    isSleepTimerFading = false;
    audioManager->PauseAudioTrack();
    KeepWhereStoryIsLeft();
    EndTheEveningOfTheTimer();
}

// At the end of a clip, before the other end rules: the clip the timer waited for is over.
void StoryPanel::SleepTimerEndCheck() {
    if (isSleepTimerWaitingForEnd && AtEndOfClip()) EndTheEveningOfTheTimer();
}

void StoryPanel::EndTheEveningOfTheTimer() {
    Log::info("Sleep timer: the evening ends");
    sleepTimerMinutes = 0;
    sleepTimerSecondsLeft = 0;
    isSleepTimerWaitingForEnd = false;
    EndTheEveningAfterStopChoice();
}

void StoryPanel::CancelSleepFade() {
    isSleepTimerFading = false;
    sleepFadeSecondsLeft = 0;
    if (!isQuitAppStarted) CancelGentleEnd();
}

// Whole minutes left, rounded up: "15'" right after the choice, "1'" in the last minute.
void StoryPanel::ShowSleepTimerBadge() {
    if (!stopAfterButton || sleepTimerMinutes == 0) return;
    Element* badge = stopAfterButton->find("Badge");
    if (!badge) return;
    badge->setActive(true);
    std::string text = std::to_string(int(std::ceil(sleepTimerSecondsLeft / 60.0f))) + "'";
    if (!badge->text || badge->text->text != text) badge->setText(text);
}

}  // namespace bk
