// Keys, media keys and the desktop's media controls: each does what a finger on the same
// control of the player does, so every rule of the controls holds for them too.
#include "common/Utility.h"
#include "audio/AudioManager.h"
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
    const Input& in = engine().input();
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

// Seeks go through the slider as a finger's drag would; a seek past the end is a Next, as
// the desktop's media-player interface has it.
void StoryPanel::HandleMediaRequests() {
    for (const MediaRequest& r : engine().platform().media->takeRequests()) {
        if (!slider || !slider->slider) continue;
        const SliderFacet& s = *slider->slider;
        if (r.kind == MediaRequest::Kind::Stop) StopAtStart();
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
    if (audioManager) shown.lengthSeconds = audioManager->musicClipMaxLength;
    platform.media->publish(shown);
    platform.media->setPlaying(audioManager && audioManager->musicSource.isPlaying());
    if (audioManager) platform.media->setPosition(StoryPosition());
}

void StoryPanel::WithdrawMediaSession() { engine().platform().media->withdraw(); }

}  // namespace bk
