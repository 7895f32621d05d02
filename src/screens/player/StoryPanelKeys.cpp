// Keys, media keys and the desktop's media controls: each does what a finger on the same
// control of the player does, so every rule of the controls holds for them too.
#include "audio/AudioManager.h"
#include "engine/engine.h"
#include "engine/element.h"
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
}

void StoryPanel::WithdrawMediaSession() { engine().platform().media->withdraw(); }

}  // namespace bk
