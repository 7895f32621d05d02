#include "records/StoryTrack.h"

namespace bk {

void StoryTrack::describe(Inspector& in) {
    in.field("id", id)
        .field("orderId", orderId)
        .field("storyType", storyType)
        .field("storyName", storyName)
        .field("storyImage", storyImage)
        .field("shortComment", shortComment)
        .field("description", description)
        .field("audioClip", audioClip)
        .field("timeStoryListened", timeStoryListened)
        .field("isStoryFavorited", isStoryFavorited)
        .field("isStoryHidden", isStoryHidden)
        .field("isNewStory", isNewStory)
        .field("isClickedOnOnce", isClickedOnOnce)
        .field("isStoryPersonalized", isStoryPersonalized)
        .field("personalizedStoryIndex", personalizedStoryIndex)
        .field("personalizedGenderType", personalizedGenderType)
        .field("personalizedProfileIndex", personalizedProfileIndex)
        .field("isPersonalizedAudioTrackGenerated", isPersonalizedAudioTrackGenerated)
        .field("analyticsName", analyticsName)
        .field("isRandomizedPersStory", isRandomizedPersStory)
        .field("forwardToBookStore", forwardToBookStore)
        .field("bookStoreForwardingIndex", bookStoreForwardingIndex)
        .field("isAgeAppropriate", isAgeAppropriate)
        .field("ageMinForListening", ageMinForListening)
        .field("storyNameTemp", storyNameTemp);
}

StoryTrackPtr CloneStoryStrack(const StoryTrack& s) {
    auto copy = std::make_shared<StoryTrack>();
    StoryTrack& c = *copy;
    c.id = s.id;
    c.storyType = s.storyType;
    c.storyName = s.storyName;
    c.storyImage = s.storyImage;
    c.shortComment = s.shortComment;
    c.description = s.description;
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
