// Loading the selected story into the player.

#include "common/Utility.h"
#include "audio/AudioDataManager.h"
#include "audio/AudioManager.h"
#include "audio/PersonalizedStoriesManager.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "model/DataManager.h"
#include "screens/player/StoryPanel.h"

namespace bk {

namespace {
// Puts the selected story into the player without starting its sound. SetPlayStoryPanel finds the
// story, keeps the place of the one before it, has a personalised recording assembled if needed,
// and then sets the clip, slider, texts, buttons and flags. It also zeroes resumeTime, so a caller
// that wants to begin at a kept position must set it again before StartLoadedStory, as IntroFrame
// does.
constexpr Color kStoryGreen{11, 196, 25, 255};
}

// Favourites are found by selectedStoryId and the other types by storyOrderId, so the one that
// matches selectedStoryType has to be set before loading.
StoryTrack* StoryPanel::SelectedStory() {
    if (dataManager->selectedStoryType == StoryTypesEnum::FavoriteStories) {
        return dataManager->GetStoryTrackObjectById(dataManager->selectedStoryId, StoryTypesEnum::FavoriteStories);
    }
    return dataManager->GetStoryTrackObjectByOrderId(dataManager->storyOrderId, dataManager->selectedStoryType);
}

void StoryPanel::SetPlayStoryPanel() {
    if (!dataManager || !audioManager) return;
    StoryTrack* story = SelectedStory();
    // Returns before anything is changed, so the earlier story stays loaded.
    if (!story) {
        Log::error("StoryPanel: no story at the selected position (type " +
                   std::to_string(int(dataManager->selectedStoryType)) + ", order " +
                   std::to_string(dataManager->storyOrderId) + ", id " +
                   std::to_string(dataManager->selectedStoryId) + ")");
        return;
    }
    // The story on the source so far is left, or heard again from its start.
    KeepWhereStoryIsLeft();
    ShowFromStartButton(false);
    resumeTime = 0;
    keptBeforeResume_ = 0;
    // Set only after KeepWhereStoryIsLeft, which needs the old story to know whose position it is
    // keeping.
    storyTrackObject = story;
    // Has to come before audioClip is read below, since the assembly is what fills it.
    if (story->isStoryPersonalized && !story->isPersonalizedAudioTrackGenerated) AssemblePersonalizedStory(*story);

    if (!story->audioClip) Log::error("StoryPanel: the story \"" + story->storyName + "\" has no recording");
    audioManager->musicClip = story->audioClip;
    // A story without a recording still loads with its texts and picture; its length and the
    // slider's range are then 0.
    float length = story->audioClip ? story->audioClip->length() : 0.0f;
    SetSliderToClip(length);
    storyListeningTimer = 0;

    if (favoriteButton) favoriteButton->setActive(true);
    if (addedToFavoritesNotice) addedToFavoritesNotice->setActive(false);
    if (diamondButton) diamondButton->setActive(story->isRandomizedPersStory);
    if (bookStoreButton) {
        bookStoreButton->setActive(story->forwardToBookStore);
        if (bookStoreButton->button) {
            // Replaced on every load, because the action carries this story's index; the old one
            // would lead to the earlier story's book.
            bookStoreButton->button->onClick = {
                Action{"StoryPanel.OnClickForwardToBookStore", {Json(story->bookStoreForwardingIndex)}, {}}};
        }
    }
    ShowStoryTexts(*story, length);

    if (dropAlert) {
        if (dropAlert->animator) dropAlert->animator->set("isSlideTrue", false);
        dropAlert->setActive(false);
    }
    if (dropBackdrop) dropBackdrop->setActive(false);
    if (seeMoreButton) seeMoreButton->setActive(true);
    ResetWhiteCircle();
    // Left over from an ended story, this flag would let autoplay fill the circle and skip the
    // story just loaded.
    isStoryEnded = false;
    isRelaxingMusicPlaying = false;
    if (nextStoryPanel) nextStoryPanel->setActive(false);
    if (playPauseButton && playPauseButton->button) playPauseButton->button->interactable = true;
    SetPlayPauseLook("Sprites/pause", "Pauza");
    SetIcon(favoriteButton, story->isStoryFavorited ? "Sprites/heart_full" : "Sprites/heart_empty");
    ShowAgeBar(*story);

    engine().platform().services.logEvent({"report_story", {{"story_name", story->analyticsName}}});
}

// Runs synchronously: the screen stalls for the assembly, once per story and profile.
void StoryPanel::AssemblePersonalizedStory(StoryTrack& story) {
    // The generated flag stays false on this way out, so the next loading tries again.
    if (!personalizedStoriesManager || !audioDataManager) {
        Log::error("StoryPanel: cannot assemble \"" + story.storyName + "\" without the personalisation managers");
        return;
    }
    // The story may belong to another child than the active one. With profile 0 active and a story
    // of profile 2, the index is 2 while the audio data is loaded and combined, then 0 again. A
    // return added in between would leave the wrong child active.
    int remembered = dataManager->activeProfileIndex;
    audioDataManager->UnloadAudioData();
    dataManager->activeProfileIndex = story.personalizedProfileIndex;
    audioDataManager->LoadAudioData();
    story.audioClip = personalizedStoriesManager->StartAudioCombiningProcess(story.personalizedStoryIndex);
    dataManager->activeProfileIndex = remembered;
    story.isPersonalizedAudioTrackGenerated = true;
}

void StoryPanel::ShowStoryTexts(const StoryTrack& story, float length) {
    if (titleText) titleText->setText(story.storyName);
    if (shortCommentText) shortCommentText->setText(story.shortComment);
    if (descriptionText) descriptionText->setText(story.description);
    if (listenCounterText) listenCounterText->setText(std::to_string(story.timeStoryListened));
    if (durationText) durationText->setText(Utility::FormatTime(length));
    if (storyPicture) storyPicture->setPicture(story.storyImage);
    if (slider && slider->slider) slider->slider->fillColor = kStoryGreen;
}

void StoryPanel::ShowAgeBar(const StoryTrack& story) {
    if (!ageBar) return;
    ageBar->setActive(story.isAgeAppropriate);
    // A hidden bar keeps its old texts; they are written only when it is shown. An age of 6 gives
    // "6+" and the same 6 in the sentence.
    if (!story.isAgeAppropriate) return;
    std::string age = std::to_string(story.ageMinForListening);
    if (Element* number = ageBar->get("AgeNumber")) number->setText(age + "+");
    if (Element* comment = ageBar->get("Comment")) {
        comment->setText("Ova je priča primjerenija za starije od " + age + " godina");
    }
}

// Switching scrolling off also hides the handle and moves the description back to its top.
void StoryPanel::ResetInfoPanelScroll() {
    SetScrolling(false);
}

}  // namespace bk
