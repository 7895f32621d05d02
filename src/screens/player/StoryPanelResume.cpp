// Going on where the child stopped: the position a story is left at is kept per child (by
// StoryPositionManager's rule), and the next opening starts a little before it, with a
// small "Od početka" button beside the time for a few seconds.

#include "audio/AudioManager.h"
#include "common/Utility.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "model/DataManager.h"
#include "model/ListeningHistoryManager.h"
#include "model/StoryPositionManager.h"
#include "screens/player/StoryPanel.h"
#include "storage/StoreTransaction.h"

namespace bk {

namespace {
constexpr double kFromStartSeconds = 6;
}

int StoryPanel::ChildOfStory(const StoryTrack& story) const {
    // A personalised story is its child's, also as a favourite of another showing.
    return story.isStoryPersonalized ? story.personalizedProfileIndex : dataManager->activeProfileIndex;
}

// Own recordings are numbered by their place in a list that changes: no position is kept.
bool StoryPanel::KeepsPosition(const StoryTrack& story) const { return story.storyType != TrackType::OwnRecording; }

// Read when the player is shown by the user's choice; the favourites run starts from 0.
void StoryPanel::TakeKeptPosition() {
    resumeTime = 0;
    if (!storyPositionManager || !storyTrackObject || dataManager->isPlayAllFavorites) return;
    const StoryTrack& s = *storyTrackObject;
    if (!KeepsPosition(s)) return;
    resumeTime = storyPositionManager->ResumeTime(ChildOfStory(s), s.storyType, s.id);
}

// Plays the loaded story: from the kept position when there is one, else from the start.
void StoryPanel::StartLoadedStory() {
    audioManager->PlayAudioTrack();
    float from = resumeTime;
    resumeTime = 0;
    keptBeforeResume_ = 0;
    if (from <= 0 || from >= audioManager->musicClipMaxLength) return;
    keptBeforeResume_ = from + StoryPositionManager::kStartBefore;
    audioManager->ContinueAudioTrack(from);
    if (currentTimeText) currentTimeText->setText(Utility::FormatTime(from));
    if (slider && slider->slider) slider->slider->value = from;
    ShowFromStartButton(true);
    stopRoutine(fromStartRoutine_);
    fromStartRoutine_ = startRoutine(HideFromStartLater());
}

void StoryPanel::OnClickFromStart() {
    ShowFromStartButton(false);
    keptBeforeResume_ = 0;
    if (!audioManager) return;
    if (audioManager->audioTrackStartedPlaying) audioManager->ContinueAudioTrack(0);
    else audioManager->musicSource.setTime(0);
    if (currentTimeText) currentTimeText->setText(Utility::FormatTime(0));
    if (slider && slider->slider) slider->slider->value = 0;
}

void StoryPanel::ShowFromStartButton(bool shown) {
    if (fromStartButton) fromStartButton->setActive(shown);
    if (!shown) stopRoutine(fromStartRoutine_);
}

Routine StoryPanel::HideFromStartLater() {
    co_await Wait::seconds(kFromStartSeconds);
    if (fromStartButton) fromStartButton->setActive(false);
}

// Whenever the story may be left or replaced. Only the story itself counts: not the jingle,
// not a lullaby, and not a player that was stopped (position 0) or never started.
void StoryPanel::KeepWhereStoryIsLeft() {
    // The minutes heard and the place reached change together.
    StoreTransaction together(engine().platform().files);
    if (listeningHistoryManager) listeningHistoryManager->FlushListening();
    if (!storyPositionManager || !storyTrackObject || !audioManager || !dataManager) return;
    const AudioClipPtr& clip = audioManager->musicSource.clip();
    if (!clip || clip != storyTrackObject->audioClip || isRelaxingMusicPlaying) return;
    if (!KeepsPosition(*storyTrackObject)) return;
    float position = StoryPosition();
    if (position <= 0) return;
    // Left again inside the stretch heard twice: the place reached before stays.
    if (position < keptBeforeResume_) position = keptBeforeResume_;
    const StoryTrack& s = *storyTrackObject;
    storyPositionManager->StoryLeftAt(ChildOfStory(s), s.storyType, s.id, position, clip->length());
}

}  // namespace bk
