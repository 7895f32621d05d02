#pragma once
// The lists the story-state, profiles and favourites files are written from and read into.
// The data manager holds them and implements this, so storage needs no manager.

#include <vector>

#include "records/Profile.h"
#include "records/StoryTrack.h"

namespace bk {

class SavedLists {
public:
    virtual ~SavedLists() = default;

    // The category array of the track numbering (0..4, Bible 6, Greek 7), or null.
    virtual std::vector<StoryTrackPtr>* StoryArrayOfTrackType(int trackType) = 0;
    virtual std::vector<Profile>& SavedProfiles() = 0;
    virtual std::vector<StoryTrackPtr>& SavedFavorites() = 0;
    // True once the favourites list has been rebuilt from its file in this run.
    virtual bool favoritesLoaded() const = 0;
};

}  // namespace bk
