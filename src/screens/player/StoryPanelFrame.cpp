// The player's per-frame rules, in their order: intro, progress with the listen accounting,
// the end of a clip, the closing countdown.

#include <algorithm>

#include "common/Utility.h"
#include "audio/AudioManager.h"
#include "engine/scene/element.h"
#include "model/AchievementManager.h"
#include "model/DataManager.h"
#include "model/ListeningHistoryManager.h"
#include "screens/player/StoryPanel.h"
#include "storage/PlayerPrefsManager.h"
#include "engine/scene/engine.h"
#include "storage/StoreTransaction.h"

namespace bk {

namespace {
// Moves the player on by one frame at a time. While the intro plays, update only follows it, and
// the intro's end loads and starts the story. After that ProgressFrame shows the position and
// books a listen at the exact end, and EndOfClipRules then picks what follows from the loop,
// autoplay, lullaby and favourites flags. That order matters, because the end rules may put
// another clip on the source and the listen could no longer be seen. The sleep timer, the gentle
// end and the countdown come last and run even when nothing plays.
constexpr int kDropsForNotice = 40;
}

float StoryPanel::StoryPosition() const { return audioManager->musicSource.time(); }

// The player stops a clip exactly at its length, so equality is the end.
bool StoryPanel::AtEndOfClip() const { return StoryPosition() == audioManager->musicClipMaxLength; }

void StoryPanel::update(float dt) {
    if (!dataManager || !audioManager) return;
    CheckStopAfterGate();
    HandleKeys();
    UpdateMediaSession();
    AudioManager& am = *audioManager;
    if (am.introStartedPlaying) {
        if (dataManager->isIntroOptionActive) IntroFrame();
    } else if (isIntroPlayed) {
        // Done once, on the first frame in which the story plays; sliderMaxValueSet keeps later
        // frames from unlocking the slider again.
        if (am.audioTrackStartedPlaying && !sliderMaxValueSet) {
            if (slider && slider->slider) slider->slider->interactable = true;
            sliderMaxValueSet = true;
        }
        // EndOfClipRules sets isStoryEnded further down, so the circle starts to fill on the frame
        // after the end.
        if (isStoryEnded && !am.isLoopEnabled && dataManager->isAutoplayingOn) FillWhitePlayCircle(dt);
        if (am.audioTrackStartedPlaying) {
            ProgressFrame(dt);
            EndOfClipRules();
        }
    }
    SleepTimerFrame(dt);
    GentleEndFrame();
    if (isQuitAppStarted) CountdownFrame(dt);
}

void StoryPanel::IntroFrame() {
    float position = StoryPosition();
    if (currentTimeText) currentTimeText->setText(Utility::FormatTime(position));
    if (slider && slider->slider) slider->slider->value = position;
    // Until the exact end of the intro, a frame only shows its progress.
    if (position != audioManager->musicClipMaxLength) return;
    if (blockingPanel) blockingPanel->setActive(false);
    // Loading again must not lose where the story is to begin.
    float from = resumeTime;
    SetPlayStoryPanel();
    resumeTime = from;
    StartLoadedStory();
    // These two flags together send the next frame into the story branch of update.
    audioManager->introStartedPlaying = false;
    isIntroPlayed = true;
    isIntroEverPlayed = true;
}

void StoryPanel::ProgressFrame(float dt) {
    float position = StoryPosition();
    if (currentTimeText) currentTimeText->setText(Utility::FormatTime(position));
    if (slider && slider->slider) slider->slider->value = position;
    storyListeningTimer += dt;
    // Minutes listened are minutes the story sounded, not minutes it stood paused or ended.
    if (listeningHistoryManager && storyTrackObject && !isRelaxingMusicPlaying && audioManager->musicSource.isPlaying()) {
        listeningHistoryManager->AddListeningTime(ChildOfStory(*storyTrackObject), dt);
    }
    ListenAccounting();
}

void StoryPanel::ListenAccounting() {
    const AudioClipPtr& clip = audioManager->musicSource.clip();
    if (!clip || StoryPosition() != clip->length() || isRelaxingMusicPlaying) return;
    // The timer starts from 0 when a story is loaded, so dragging the slider of a fresh story to
    // its end earns nothing. The limit itself is not enough: were it 60, 60.0 would not count and
    // 60.1 would.
    if (!(storyListeningTimer > float(dataManager->antiCheatingTimerSeconds))) return;
    if (storyTrackObject && storyTrackObject->storyType == TrackType::OwnRecording) return;

    DataManager& dm = *dataManager;
    // The drop, the listen counter and what the rules store, as one.
    StoreTransaction together(engine().platform().files);
    dm.storyPoints += 1;
    startRoutine(DropAlertRoutine());
    PlayerPrefsManager::SetPoints(dm.storyPoints);
    // Equality raises the flag only on the listen that makes the total 40, not again at 41.
    if (dm.storyPoints == kDropsForNotice) dm.is30DropsCollected = true;
    // Without a story the drop stands, but there is no counter to raise.
    if (!storyTrackObject) return;
    dm.IncreaseNumberOfTimesListenedStory(storyTrackObject->id, storyTrackObject->storyType);
    if (listeningHistoryManager) {
        listeningHistoryManager->CountListen(ChildOfStory(*storyTrackObject), storyTrackObject->storyType,
                                             storyTrackObject->id);
    }
    // A personalised favourite is a copy: the counter that grew is the catalogue story's.
    int listened = storyTrackObject->timeStoryListened;
    // If there is no list for this type, or no story with this id in it, the loaded object's own
    // count is shown.
    if (auto* stories = dm.StoryArrayOfTrackType(storyTrackObject->storyType)) {
        for (const auto& s : *stories) {
            if (s && s->id == storyTrackObject->id) {
                listened = s->timeStoryListened;
                break;
            }
        }
    }
    if (listenCounterText) listenCounterText->setText(std::to_string(listened));
    dm.showRatingPanelCounter += 1;
    // Called last, when the drop and the counters already include this listen.
    if (achievementManager) achievementManager->CheckForSolvedAchievements();
}

// Each rule reads the position afresh and the flags as the earlier rules left them.
void StoryPanel::EndOfClipRules() {
    AudioManager& am = *audioManager;
    DataManager& dm = *dataManager;
    if (stopAfterStories > 0 && AtEndOfClip()) StopAfterEndCheck();
    SleepTimerEndCheck();
    // Heard to its end: its kept position is forgotten.
    if (AtEndOfClip()) KeepWhereStoryIsLeft();
    if (AtEndOfClip() && !am.isLoopEnabled) {
        // With this flag down, update skips ProgressFrame and these rules on the next frame, so a
        // clip resting at its end is not booked twice.
        am.audioTrackStartedPlaying = false;
        if (dm.isPlayAllFavorites) FavoritesRunEndCheck();
        SetPlayPauseLook("Sprites/replay", "Ponovi");
        isStoryEnded = true;
        CollapseInfoPanelAtEnd();
    }
    if (AtEndOfClip() && am.isLoopEnabled) am.PlayAudioTrack();
    // Autoplay without a lullaby: the play button appears, and FillWhitePlayCircle fills its
    // circle until the next story starts.
    if (isStoryEnded && !am.isLoopEnabled && dm.isAutoplayingOn && !dm.isRelaxingMusicOn) {
        ShowNextSongPanelAndPlayButton();
    }
    // A lullaby without autoplay passes here twice: the end of the story starts the lullaby, and
    // the end of the lullaby stops the sound and offers the next story.
    if (!dm.isAutoplayingOn && dm.isRelaxingMusicOn && AtEndOfClip() && !am.isLoopEnabled) {
        if (isRelaxingMusicPlaying) {
            am.StopAudioTrack();
            isRelaxingMusicPlaying = false;
            am.audioTrackStartedPlaying = false;
            if (slider && slider->slider) slider->slider->value = 0;
            ShowNextSongPanelAndPlayButton();
        } else {
            PlayRelaxingMusic();
        }
    }
    // The same two passes with autoplay on, outside a favourites run.
    if (dm.isAutoplayingOn && dm.isRelaxingMusicOn && !dm.isPlayAllFavorites && AtEndOfClip() && !am.isLoopEnabled) {
        if (isRelaxingMusicPlaying) {
            ShowNextSongPanelAndPlayButton();
            isRelaxingMusicPlaying = false;
        } else {
            PlayRelaxingMusic();
        }
    }
    // Within a run the lullaby waits for the last favourite. FavoritesRunEndCheck has already
    // closed a finished run, so on the last favourite the lullaby is either still to come or set
    // to repeat.
    if (dm.isAutoplayingOn && dm.isRelaxingMusicOn && dm.isPlayAllFavorites && AtEndOfClip() && !am.isLoopEnabled) {
        if (IsLastFavorite()) PlayRelaxingMusic();
        else ShowNextSongPanelAndPlayButton();
    }
    // With both flags off no circle fills, so the next story waits for a press. This is also the
    // rule that applies in the frame in which a favourites run ends.
    if (!dm.isAutoplayingOn && !dm.isRelaxingMusicOn && AtEndOfClip() && !am.isLoopEnabled) {
        am.audioTrackStartedPlaying = false;
        if (slider && slider->slider) slider->slider->value = 0;
        ShowNextSongPanelAndPlayButton();
    }
}

void StoryPanel::FillWhitePlayCircle(float dt) {
    // timeLeft counts up from 0. With a totalTime of 5 and a timeLeft of 2 the circle is 0.4 full;
    // the last step may go past totalTime, hence the cap at 1.
    if (timeLeft <= totalTime) {
        timeLeft += dt;
        timeRatio = timeLeft / totalTime;
        if (yellowPlayButton) {
            if (Element* circle = yellowPlayButton->get("WhiteCircle"); circle && circle->image) {
                circle->image->fill = std::min(timeRatio, 1.0f);
            }
        }
        return;
    }
    ResetWhiteCircle();
    // Left set, this flag would bring update back here on the next frame and start filling the
    // circle again.
    isStoryEnded = false;
    isRelaxingMusicPlaying = false;
    if (nextStoryPanel) nextStoryPanel->setActive(false);
    if (yellowPlayButton) yellowPlayButton->setActive(false);
    PlayNextSong();
}

}  // namespace bk
