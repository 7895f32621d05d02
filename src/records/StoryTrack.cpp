/*
 * Lists a story record's fields for the inspector and makes the reduced copy that a personalised
 * favourite keeps.
 */
#include "records/StoryTrack.h"

namespace bk {

// Covers all 25 data members of the struct in declaration order; a new member stays out of the
// inspector's view until it gets a line here.
void StoryTrack::describe(Inspector& in) {
    in.BK_FIELD(id)
        .BK_FIELD(orderId)
        .BK_FIELD(storyType)
        .BK_FIELD(storyName)
        .BK_FIELD(storyImage)
        .BK_FIELD(shortComment)
        .BK_FIELD(description)
        .BK_FIELD(audioClip)
        .BK_FIELD(timeStoryListened)
        .BK_FIELD(isStoryFavorited)
        .BK_FIELD(isStoryHidden)
        .BK_FIELD(isNewStory)
        .BK_FIELD(isClickedOnOnce)
        .BK_FIELD(isStoryPersonalized)
        .BK_FIELD(personalizedStoryIndex)
        .BK_FIELD(personalizedGenderType)
        .BK_FIELD(personalizedProfileIndex)
        .BK_FIELD(isPersonalizedAudioTrackGenerated)
        .BK_FIELD(analyticsName)
        .BK_FIELD(isRandomizedPersStory)
        .BK_FIELD(forwardToBookStore)
        .BK_FIELD(bookStoreForwardingIndex)
        .BK_FIELD(isAgeAppropriate)
        .BK_FIELD(ageMinForListening)
        .BK_FIELD(storyNameTemp);
}

// Starts from a default record and copies field by field, so a new member keeps its default in the
// copy unless it is added here. Six stay at their defaults: orderId, isStoryHidden, analyticsName,
// isRandomizedPersStory, isAgeAppropriate and ageMinForListening.
StoryTrackPtr CloneStoryStrack(const StoryTrack& s) {
    auto copy = std::make_shared<StoryTrack>();
    StoryTrack& c = *copy;
    c.id = s.id;
    c.storyType = s.storyType;
    c.storyName = s.storyName;
    c.storyImage = s.storyImage;
    c.shortComment = s.shortComment;
    c.description = s.description;
    // Copies the pointer, not the clip: both records refer to the same audio until one is given
    // another, and null stays null.
    c.audioClip = s.audioClip;
    c.timeStoryListened = s.timeStoryListened;
    c.isStoryFavorited = s.isStoryFavorited;
    c.isNewStory = s.isNewStory;
    c.isClickedOnOnce = s.isClickedOnOnce;
    c.isStoryPersonalized = s.isStoryPersonalized;
    c.personalizedStoryIndex = s.personalizedStoryIndex;
    c.personalizedGenderType = s.personalizedGenderType;
    c.personalizedProfileIndex = s.personalizedProfileIndex;
    c.isPersonalizedAudioTrackGenerated = s.isPersonalizedAudioTrackGenerated;
    c.forwardToBookStore = s.forwardToBookStore;
    c.bookStoreForwardingIndex = s.bookStoreForwardingIndex;
    c.storyNameTemp = s.storyNameTemp;
    return copy;
}

}  // namespace bk
