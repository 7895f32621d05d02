// Keys, media keys and the desktop's media controls: each does what a finger on the same
// control of the player does, so every rule of the controls holds for them too.
#include "common/Utility.h"
#include "audio/AudioManager.h"
#include "model/DataManager.h"
#include "engine/scene/engine.h"
#include "engine/scene/element.h"
#include "engine/media_session.h"
#include "engine/ui/control_actions.h"
#include "screens/player/StoryPanel.h"

namespace bk {

namespace {
constexpr float kSeekSeconds = 10;
}

void StoryPanel::HandleKeys() {
    Input& in = engine().input();
    in.claimPlayerKeys();
    ShowDescriptionCloseControl();
    bool playing = audioManager && audioManager->musicSource.isPlaying();
    if (in.keyWentDown(AppKey::PlayPause) || (in.keyWentDown(AppKey::Play) && !playing) ||
        (in.keyWentDown(AppKey::Pause) && playing)) {
        PressPlayControl();
    }
    if (in.keyWentDown(AppKey::Next)) ui::clickControl(nextButton);
    if (in.keyWentDown(AppKey::Previous)) ui::clickControl(previousButton);
    if (slider && slider->slider) {
        float at = slider->slider->value;
        if (in.keyWentDown(AppKey::SeekForward)) ui::dragSliderTo(slider, at + kSeekSeconds);
        if (in.keyWentDown(AppKey::SeekBackward)) ui::dragSliderTo(slider, at - kSeekSeconds);
    }
    HandleMediaRequests();
}

// The open description's own close control, beside its title where "^" was: a control the
// keyboard's ring and Escape reach, as the dimmed area around it is mostly covered.
void StoryPanel::ShowDescriptionCloseControl() {
    Element* panel = seeMoreButton ? seeMoreButton->parent() : nullptr;
    Element* close = panel ? panel->find("SeeLessButton") : nullptr;
    if (close && seeMoreBackdrop) close->setActive(seeMoreBackdrop->activeSelf());
}

// Seeks go through the slider as a finger's drag would; a seek past the end is a Next, as
// the desktop's media-player interface has it.
void StoryPanel::HandleMediaRequests() {
    for (const MediaRequest& r : engine().platform().media->takeRequests()) {
        if (!slider || !slider->slider) continue;
        const SliderFacet& s = *slider->slider;
        if (r.kind == MediaRequest::Kind::Stop) StopAtStart();
        else if (audioManager && audioManager->introStartedPlaying) continue;  // the story has not begun
        else if (r.kind == MediaRequest::Kind::SeekTo) SeekTo(float(r.seconds));
        else if (s.value + float(r.seconds) >= s.max) ui::clickControl(nextButton);
        else SeekTo(s.value + float(r.seconds));
    }
}

void StoryPanel::SeekTo(float seconds) { ui::dragSliderTo(slider, seconds); }

// Paused at the start of the story; play goes on from there. While the jingle plays there
// is no story to rewind, so it only pauses.
void StoryPanel::StopAtStart() {
    if (audioManager && audioManager->musicSource.isPlaying()) PressPlayControl();
    mediaStopped_ = true;
    if (!audioManager || audioManager->introStartedPlaying || !slider->slider->interactable) return;
    audioManager->musicSource.setTime(0);
    slider->slider->value = 0;
    if (currentTimeText) currentTimeText->setText(Utility::FormatTime(0));
    engine().platform().media->seeked(0);
}

// The large play button when it is shown (before the first play, after an ended story),
// else the play/pause button.
void StoryPanel::PressPlayControl() {
    if (!ui::clickControl(yellowPlayButton)) ui::clickControl(playPauseButton);
}

// The desktop's media controls show the story on screen and whether it plays.
void StoryPanel::UpdateMediaSession() {
    Platform& platform = engine().platform();
    MediaMetadata shown;
    if (titleText && titleText->text) shown.title = titleText->text->text;
    if (storyPicture && storyPicture->image && !storyPicture->image->picture.empty())
        shown.artPath = platform.resources.picturePath(storyPicture->image->picture).string();
    // While the jingle plays the controls already show the story, at its start.
    bool intro = audioManager && audioManager->introStartedPlaying;
    if (audioManager) {
        const AudioClipPtr story = storyTrackObject ? storyTrackObject->audioClip : nullptr;
        // Before the first play too the story's own length, not the empty source's.
        bool notYet = intro || audioManager->musicClipMaxLength <= 0;
        shown.lengthSeconds = notYet && story ? story->length() : audioManager->musicClipMaxLength;
    }
    platform.media->publish(shown);
    bool playing = audioManager && audioManager->musicSource.isPlaying();
    if (playing) mediaStopped_ = false;
    else if (isStoryEnded) mediaStopped_ = true;
    platform.media->setState(playing          ? PlaybackState::Playing
                             : mediaStopped_ ? PlaybackState::Stopped
                                             : PlaybackState::Paused);
    if (audioManager) platform.media->setPosition(intro ? 0.0 : StoryPosition());
    // The short wait before the next story of a run or of autoplay is still the story going on.
    bool goingOn = isStoryEnded && dataManager && audioManager && dataManager->isAutoplayingOn && !audioManager->isLoopEnabled;
    platform.screen.keepAwake = playing || isQuitAppStarted || goingOn;
}

void StoryPanel::WithdrawMediaSession() {
    engine().platform().media->withdraw();
    engine().platform().screen.keepAwake = false;
    mediaStopped_ = true;
}

}  // namespace bk
