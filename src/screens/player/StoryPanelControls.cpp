// The player's controls: play buttons, next and previous, seeking, toggles, favourite,
// the description and the small info panels.

#include "audio/AudioManager.h"
#include "audio/OwnRecordingsManager.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/media_session.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "screens/player/StoryPanel.h"

namespace bk {

namespace {
constexpr Color kRelaxingOrange{246, 129, 7, 255};
constexpr double kFavoriteNoticeSeconds = 2.0;
}  // namespace

// The order of the tests decides what the button means. Until the jingle has been dealt with, a
// press starts it, even before looking at isStoryEnded; after an ended story it moves on to the
// next one; otherwise it starts the story already loaded.
void StoryPanel::OnClickYellowPlayButton() {
    if (!audioManager) return;
    if (!isIntroPlayed) {
        StartIntroJingle();
        return;
    }
    if (isStoryEnded) {
        // As the autoplay circle does: the button and the next-story panel go away.
        if (nextStoryPanel) nextStoryPanel->setActive(false);
        if (yellowPlayButton) yellowPlayButton->setActive(false);
        PlayNextSong();
        SetIcon(playPauseButton, "Sprites/pause");
        return;
    }
    if (yellowPlayButton) yellowPlayButton->setActive(false);
    StartLoadedStory();
    SlideInfoPanelDown();
}

// The jingle plays on the story source with the player's buttons blocked; the frame starts
// the selected story at its end.
void StoryPanel::StartIntroJingle() {
    if (yellowPlayButton) yellowPlayButton->setActive(false);
    audioManager->PlayIntroMusicClip();
    audioManager->StopBackgroundMusic();
    // With no jingle clip the slider gets length 0 instead of reading through a null pointer.
    SetSliderToClip(audioManager->introMusicClip ? audioManager->introMusicClip->length() : 0.0f);
    if (blockingPanel) blockingPanel->setActive(true);
    SlideInfoPanelDown();
}

void StoryPanel::SlideInfoPanelDown() {
    SetIcon(playPauseButton, "Sprites/pause");
    SetInfoPanelFlag("isPlayClicked", true);
    // OnClickSeeMoreButton and OnClickSeeMoreBack read this to choose the animator flag that
    // matches the panel's position.
    infoPanelDown = true;
}

// An ended story is loaded again without moving the selection, so the same story replays, unlike
// the large button, which goes on to the next. In the other two cases the button toggles, with
// audioTrackStartedPlaying telling pause from continue.
void StoryPanel::OnClickPlayAudioTrack() {
    if (!audioManager) return;
    if (isStoryEnded) {
        SetPlayStoryPanel();
        if (yellowPlayButton) yellowPlayButton->setActive(false);
        audioManager->PlayAudioTrack();
    } else if (audioManager->audioTrackStartedPlaying) {
        audioManager->PauseAudioTrack();
        KeepWhereStoryIsLeft();
        SetPlayPauseLook("Sprites/play", "Pokreni");
    } else {
        // The slider holds the position to go on from, since its range is set from the clip's
        // length. Without a slider the clip goes on from 0.
        audioManager->ContinueAudioTrack(slider && slider->slider ? slider->slider->value : 0.0f);
        SetPlayPauseLook("Sprites/pause", "Pauza");
    }
}

// Favourites are stepped through by selectedStoryId, other lists by storyOrderId, so only the
// index that belongs to the current list may move. The ended flag is cleared even when
// PlayMovedSelection returns early and starts nothing.
void StoryPanel::PlayNextSong() {
    if (!dataManager || !audioManager) return;
    DataManager& dm = *dataManager;
    if (dm.selectedStoryType == StoryTypesEnum::FavoriteStories) {
        dm.selectedStoryId = dm.GetNextStoryPosition(dm.selectedStoryId);
    } else {
        dm.storyOrderId = dm.GetNextStoryPosition(dm.storyOrderId);
    }
    PlayMovedSelection();
    isStoryEnded = false;
}

// After next or previous moved the selection. Before the jingle was dealt with the new
// story is heard the way the large play button would start it: the jingle first, then the
// story, tracked from its first frame. While the jingle plays it goes on and the new story
// follows it; while the favourites run waits for its lullaby choice nothing starts.
void StoryPanel::PlayMovedSelection() {
    SetPlayStoryPanel();
    if (WaitsForLullabyChoice()) return;
    if (audioManager->introStartedPlaying) {
        // Read before the slider is given the jingle's range, then written back, so the knob stays
        // with the jingle still sounding. At position 5 of a 12 long jingle, the slider ends with
        // range 12 and value 5, whatever the length of the newly selected story.
        float position = StoryPosition();
        SetSliderToClip(audioManager->musicClipMaxLength);
        if (slider && slider->slider) slider->slider->value = position;
        return;
    }
    if (!isIntroPlayed) {
        StartIntroJingle();
        return;
    }
    audioManager->PlayAudioTrack();
}

bool StoryPanel::WaitsForLullabyChoice() const {
    return chooseLullabyPanel && chooseLullabyPanel->activeInHierarchy();
}

void StoryPanel::OnClickPlayNextAudioTrack() {
    // While the lullaby choice is open PlayMovedSelection starts nothing, so the large play button
    // has to stay for the listener to start the story later.
    if (yellowPlayButton && !WaitsForLullabyChoice()) yellowPlayButton->setActive(false);
    PlayNextSong();
}

void StoryPanel::OnClickPlayPreviousAudioTrack() {
    if (!dataManager || !audioManager) return;
    DataManager& dm = *dataManager;
    if (dm.selectedStoryType == StoryTypesEnum::FavoriteStories) {
        dm.selectedStoryId = dm.GetPreviousStoryPosition(dm.selectedStoryId);
    } else {
        dm.storyOrderId = dm.GetPreviousStoryPosition(dm.storyOrderId);
    }
    PlayMovedSelection();
}

// Shows the title that the next step would choose; the selection stays as it is.
void StoryPanel::SetNextSongPanel() {
    if (!dataManager) return;
    DataManager& dm = *dataManager;
    SetIcon(autoplayButton, dm.isAutoplayingOn ? "Sprites/option_on" : "Sprites/option_off");
    if (favoriteButton) favoriteButton->setActive(false);
    bool favourites = dm.selectedStoryType == StoryTypesEnum::FavoriteStories;
    int next = dm.GetNextStoryPosition(favourites ? dm.selectedStoryId : dm.storyOrderId);
    // The lookup must match the index used above: favourites are found by id, other lists by order
    // id within the selected type.
    StoryTrack* story = favourites ? dm.GetStoryTrackObjectById(next, StoryTypesEnum::FavoriteStories)
                                   : dm.GetStoryTrackObjectByOrderId(next, dm.selectedStoryType);
    // Tested only here, so the autoplay icon and the hidden favourite button are updated even when
    // the layout has no next-story panel.
    if (!nextStoryPanel) return;
    if (Element* title = nextStoryPanel->get("Title")) title->setText(story ? story->storyName : "");
    nextStoryPanel->setActive(true);
}

void StoryPanel::PlayRelaxingMusic() {
    if (!dataManager || !audioManager) return;
    isRelaxingMusicPlaying = true;
    // Cleared so that the play button pauses the lullaby; with the flag still set,
    // OnClickPlayAudioTrack would load and start the story again.
    isStoryEnded = false;
    // Besides showing the next title, this makes nextStoryPanel active, which OnEndDrag later
    // takes as the sign that a lullaby is being moved.
    SetNextSongPanel();
    audioManager->musicClip = dataManager->GetLullaby(dataManager->lullabyType);
    SetSliderToClip(audioManager->musicClip ? audioManager->musicClip->length() : 0.0f);
    if (slider && slider->slider) slider->slider->fillColor = kRelaxingOrange;
    SetIcon(playPauseButton, "Sprites/pause");
    audioManager->PlayAudioTrack();
}

// Playback rests while the knob moves, and OnEndDrag continues from the value where it is let go.
// The kept position is not written here.
void StoryPanel::OnBeginDrag() {
    if (audioManager) audioManager->PauseAudioTrack();
}

void StoryPanel::OnEndDrag() {
    if (!audioManager || !dataManager) return;
    keptBeforeResume_ = 0;
    audioManager->ContinueAudioTrack(slider && slider->slider ? slider->slider->value : 0.0f);
    // Makes the next press of the play button take its pause branch, also when the drag began
    // while the clip was paused.
    audioManager->audioTrackStartedPlaying = true;
    engine().platform().media->seeked(StoryPosition());
    // Moving the knob after the end takes the story out of its ended state, and the autoplay
    // circle starts over with it.
    isStoryEnded = false;
    ResetWhiteCircle();
    if (dataManager->isRelaxingMusicOn && nextStoryPanel && nextStoryPanel->activeSelf()) isRelaxingMusicPlaying = true;
    if (yellowPlayButton) yellowPlayButton->setActive(false);
    SetIcon(playPauseButton, "Sprites/pause");
}

void StoryPanel::OnClickRepeatStoryButton() {
    if (!audioManager) return;
    audioManager->isLoopEnabled = !audioManager->isLoopEnabled;
    SetIcon(repeatButton, audioManager->isLoopEnabled ? "Sprites/repeat_on" : "Sprites/repeat_off");
}

void StoryPanel::OnClickAutoplayButton() {
    if (!dataManager) return;
    dataManager->isAutoplayingOn = !dataManager->isAutoplayingOn;
    SetIcon(autoplayButton, dataManager->isAutoplayingOn ? "Sprites/option_on" : "Sprites/option_off");
    // A circle already partly filled must not stay on screen once nothing will follow by itself.
    if (!dataManager->isAutoplayingOn) ResetWhiteCircle();
}

void StoryPanel::OnClickLullabyButton() {
    if (!dataManager) return;
    dataManager->isRelaxingMusicOn = !dataManager->isRelaxingMusicOn;
    SetLullabyIcon();
}

void StoryPanel::OnClickSetStoryAsFavorite() {
    if (!dataManager || !storyTrackObject) return;
    StoryTrack& story = *storyTrackObject;
    if (story.storyType == TrackType::OwnRecording) {
        // Its heart is kept with the recording, not in the favourites file.
        if (auto* own = scene().findOn<OwnRecordingsManager>("ScriptsManager")) {
            own->SetRecordingFavorite(story.id, !story.isStoryFavorited);
        }
        // Drawn from the story's mark after the manager has been asked, so the heart stays as it
        // was when no manager is found or the mark did not change.
        SetIcon(favoriteButton, story.isStoryFavorited ? "Sprites/heart_full" : "Sprites/heart_empty");
        if (story.isStoryFavorited) ShowAddedToFavoritesNotice();
        return;
    }
    if (!story.isStoryFavorited) {
        SetIcon(favoriteButton, "Sprites/heart_full");
        story.isStoryFavorited = true;
        ShowAddedToFavoritesNotice();
        if (story.isStoryPersonalized) dataManager->AddStoryTrackToFavoritesForPersonalizedStory(story);
        else dataManager->AddStoryTrackToFavorites(story);
        return;
    }
    SetIcon(favoriteButton, "Sprites/heart_empty");
    // Cleared before the save: SaveChangedFavorites is not told which story changed, so the mark
    // itself has to carry the change.
    story.isStoryFavorited = false;
    // An ordinary story stays in the list with its mark cleared until the tab is rebuilt, but
    // the file drops it now: the app may be closed before that rebuild.
    if (story.isStoryPersonalized) dataManager->RemoveStoryTrackFromFavorites(story.personalizedStoryIndex);
    else dataManager->SaveChangedFavorites();
}

void StoryPanel::ShowAddedToFavoritesNotice() {
    if (!addedToFavoritesNotice) return;
    addedToFavoritesNotice->setActive(true);
    // Gives a repeated notice its full time. With notices at 0 s and 1.5 s, the first routine
    // would hide the second at 2 s; stopped here, the notice stays until 3.5 s.
    stopRoutine(noticeRoutine_);
    noticeRoutine_ = startRoutine(HideFavoriteNoticeLater());
}

Routine StoryPanel::HideFavoriteNoticeLater() {
    co_await Wait::seconds(kFavoriteNoticeSeconds);
    if (addedToFavoritesNotice) addedToFavoritesNotice->setActive(false);
}

// The large play button is hidden only when the panel is still up; once playback has slid it down,
// the button is left alone. OnClickSeeMoreBack undoes the same branch, so infoPanelDown must not
// change while the description is open, or the flag set here would stay set.
void StoryPanel::OnClickSeeMoreButton() {
    SetScrolling(true);
    if (seeMoreButton) seeMoreButton->setActive(false);
    if (seeMoreBackdrop) seeMoreBackdrop->setActive(true);
    if (infoPanelDown) {
        SetInfoPanelFlag("isSeeMoreClickedWhenDown", true);
    } else {
        SetInfoPanelFlag("isSeeMoreClicked", true);
        if (yellowPlayButton) yellowPlayButton->setActive(false);
    }
}

void StoryPanel::OnClickSeeMoreBack() {
    SetScrolling(false);
    if (seeMoreButton) seeMoreButton->setActive(true);
    if (seeMoreBackdrop) seeMoreBackdrop->setActive(false);
    if (infoPanelDown) {
        SetInfoPanelFlag("isSeeMoreClickedWhenDown", false);
    } else {
        SetInfoPanelFlag("isSeeMoreClicked", false);
        if (yellowPlayButton) yellowPlayButton->setActive(true);
    }
}

void StoryPanel::OnClickOpenRandomStoryInfoPanel() {
    if (randomStoryInfoPanel) randomStoryInfoPanel->setActive(true);
}

void StoryPanel::OnClickCloseRandomStoryInfoPanel() {
    if (randomStoryInfoPanel) randomStoryInfoPanel->setActive(false);
}

}  // namespace bk
