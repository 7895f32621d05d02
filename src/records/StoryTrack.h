#pragma once
// One story: catalogue content plus the state that changes while the app runs.

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/inspect.h"

namespace bk {

// Records live in shared pointers: a favourites entry of an ordinary story is the catalogue
// record itself, so both see the same listen counter and marks.
struct StoryTrack : std::enable_shared_from_this<StoryTrack> {
    // Catalogue.
    int id = 0;
    int orderId = 0;
    int storyType = 0;  // category in the stored numbering (Bible 6, Greek 7)
    std::string storyName;
    std::string storyImage;  // picture resource path
    std::string shortComment;
    std::string description;
    AudioClipPtr audioClip;  // null for personalised stories until assembled
    // Run time, persisted.
    int timeStoryListened = 0;
    bool isStoryFavorited = false;
    // Catalogue.
    bool isStoryHidden = false;
    bool isNewStory = false;
    // Run time, persisted.
    bool isClickedOnOnce = false;
    // Catalogue: personalisation.
    bool isStoryPersonalized = false;
    int personalizedStoryIndex = 0;
    int personalizedGenderType = 0;
    // Run time.
    int personalizedProfileIndex = 0;
    bool isPersonalizedAudioTrackGenerated = false;
    // Catalogue.
    std::string analyticsName;
    bool isRandomizedPersStory = false;
    bool forwardToBookStore = false;
    int bookStoreForwardingIndex = 0;
    bool isAgeAppropriate = false;
    int ageMinForListening = 0;
    // Run time: the title with "placeholder" where the child's name goes.
    std::string storyNameTemp;

    void describe(Inspector& in);
};

using StoryTrackPtr = std::shared_ptr<StoryTrack>;

// The copy a personalised favourite gets: only the fields a favourite entry needs; it is
// independent of the source from then on.
StoryTrackPtr CloneStoryStrack(const StoryTrack& source);

}  // namespace bk
