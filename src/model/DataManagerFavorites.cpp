#include <algorithm>
#include <optional>

#include "engine/log.h"
#include "model/DataManager.h"
#include "storage/XmlManager.h"

namespace bk {

namespace {

// The shared record of a story held by a category array or the favourites list.
StoryTrackPtr sharedRecordOf(StoryTrack& story) {
    // Takes a share in the existing record, so the list and the catalogue see the same object. A
    // story that no shared_ptr owns gives null here, and the callers then add nothing.
    StoryTrackPtr shared = story.weak_from_this().lock();
    if (!shared) Log::error("Story is not a catalogue record: " + story.storyName);
    return shared;
}

// The profile is part of the match because the list can hold the same personalised story for
// several children.
bool isPersonalizedEntryOfProfile(const StoryTrack& s, int id, int profileIndex) {
    return s.id == id && s.storyType == TrackType::Personalized &&
           s.personalizedProfileIndex == profileIndex;
}

}  // namespace

void DataManager::SetDataToFavoriteStories() {
    std::optional<std::vector<FavoriteList>> records = std::vector<FavoriteList>{};
    if (xmlManager) records = xmlManager->ReadFavoriteRecords();
    if (!records) {
        // The unreadable file is kept aside; the list in memory is all that is left of it.
        Log::warning("Favorites kept as they were: the favorites file could not be read");
    } else {
        storyTracksFavoriteStories.clear();
        for (const FavoriteList& record : *records) AddFavoriteFromRecord(record);
        AddHeartedOwnRecordings();
    }
    favoritesLoaded_ = true;
    if (xmlManager) xmlManager->SaveXmlExternal();
}

void DataManager::AddFavoriteFromRecord(const FavoriteList& record) {
    auto* stories = StoryArrayOfTrackType(record.storyType);
    if (!stories) return;  // type 5 or anything else is not a category
    // storyId is a position in the category array, not a StoryTrack id. With 10 stories, 0 to 9
    // pass and 10 is skipped.
    if (record.storyId < 0 || record.storyId >= static_cast<int>(stories->size())) {
        Log::warning("Favorite record skipped: no story " + std::to_string(record.storyId) +
                     " of type " + std::to_string(record.storyType));
        return;
    }
    StoryTrackPtr& story = (*stories)[record.storyId];
    // The mark goes on the catalogue record even when the list receives a copy.
    story->isStoryFavorited = true;
    if (record.storyType != TrackType::Personalized) {
        storyTracksFavoriteStories.push_back(story);
        return;
    }
    int owner = record.profileId;
    if (owner < 0 || owner >= static_cast<int>(profiles.size())) {
        // Titles, removal and playback all treat such an entry as the first child's.
        Log::warning("Favorite of story " + std::to_string(record.storyId) + " belongs to profile " +
                     std::to_string(owner) + ", which does not exist; using profile 0");
        owner = 0;
    }
    // The catalogue record carries the owner's index just while it is cloned, then gets its own
    // back. With the record at 0 and an owner of 2, the clone is made with 2 and the record
    // returns to 0. Without the restore, loading favourites would move catalogue stories to
    // another profile.
    int ownIndex = story->personalizedProfileIndex;
    story->personalizedProfileIndex = owner;
    storyTracksFavoriteStories.push_back(CloneStoryStrack(*story));
    story->personalizedProfileIndex = ownIndex;
}

// Own recordings keep their hearts in their own index, never in the favourites file; they
// follow the catalogue's favourites.
void DataManager::AddHeartedOwnRecordings() {
    for (const StoryTrackPtr& s : storyTracksOwnRecordings)
        if (s && s->isStoryFavorited) storyTracksFavoriteStories.push_back(s);
}

// Favourites changed outside the favourites tab (the player) reach the file at once: the
// app may end before the tab is built again.
void DataManager::SaveChangedFavorites() {
    if (xmlManager) xmlManager->SaveMarkedFavoriteList();
}

void DataManager::AddStoryTrackToFavorites(StoryTrack& story) {
    bool exists = std::any_of(storyTracksFavoriteStories.begin(), storyTracksFavoriteStories.end(),
                              [&](const StoryTrackPtr& s) {
                                  // The type is compared as well as the id, so story 3 of one
                                  // category does not block story 3 of another.
                                  return s && s->id == story.id && s->storyType == story.storyType;
                              });
    if (exists) Log::info("Object already exists");
    else if (auto shared = sharedRecordOf(story)) storyTracksFavoriteStories.push_back(shared);
    // Also for an entry already there: its mark may have been set again.
    SaveChangedFavorites();
}

// Appends without a duplicate test; CheckIfExistFavoritePersInsideFavoriteList tells whether the
// active profile has the story already. The entry shares the given record until a reload replaces
// it with a copy.
void DataManager::AddStoryTrackToFavoritesForPersonalizedStory(StoryTrack& story) {
    if (auto shared = sharedRecordOf(story)) storyTracksFavoriteStories.push_back(shared);
    SaveChangedFavorites();
}

// Touches just the active profile's personalised entries: other children's entries and ordinary
// stories with the same id stay. The save is requested even if nothing matched.
void DataManager::RemoveStoryTrackFromFavorites(int id) {
    std::erase_if(storyTracksFavoriteStories, [&](const StoryTrackPtr& s) {
        return s && isPersonalizedEntryOfProfile(*s, id, activeProfileIndex);
    });
    SaveChangedFavorites();
}

// Uses the same match as RemoveStoryTrackFromFavorites, so true means that a removal with this id
// would find an entry.
bool DataManager::CheckIfExistFavoritePersInsideFavoriteList(int id) {
    return std::any_of(storyTracksFavoriteStories.begin(), storyTracksFavoriteStories.end(),
                       [&](const StoryTrackPtr& s) {
                           return s && isPersonalizedEntryOfProfile(*s, id, activeProfileIndex);
                       });
}

// Works on the profile being edited, which need not be the active one. It must precede
// CorrectProfilePersIndexAfterDelete: when profile 1 is deleted, the correction turns 2 into 1,
// and a later removal would erase that child's favourites as well.
void DataManager::RemoveAllFavoritesForSpecificProfile() {
    std::erase_if(storyTracksFavoriteStories, [&](const StoryTrackPtr& s) {
        return s && s->isStoryPersonalized && s->personalizedProfileIndex == editProfileIndex;
    });
}

// Follows the shift that erasing a profile causes in the profile list. After deleting profile 1,
// entries of 2 and 3 become 1 and 2, and those of 0 stay. editProfileIndex must still hold the
// deleted position.
void DataManager::CorrectProfilePersIndexAfterDelete() {
    for (auto& s : storyTracksFavoriteStories) {
        if (!s) continue;
        Log::info("Personalizirani index prije brisanja:" + std::to_string(s->personalizedProfileIndex));
        if (s->isStoryPersonalized && s->personalizedProfileIndex > editProfileIndex)
            s->personalizedProfileIndex -= 1;
        Log::info("Personalizirani index poslije brisanja:" + std::to_string(s->personalizedProfileIndex));
    }
}

// Clears marks in the catalogue and leaves the list's length alone. Ordinary favourites share
// these records and lose their mark too; personalised copies keep theirs.
void DataManager::ResetFavoritesData() {
    for (auto* stories : {&storyTracksClassicStories, &storyTracksWorldStories,
                          &storyTracksOriginalStories, &storyTracksYoungestStories,
                          &storyTracksPersonalizedStories, &storyTracksBibleStories,
                          &storyTracksGreekStories}) {
        for (auto& s : *stories)
            if (s) s->isStoryFavorited = false;
    }
}

}  // namespace bk
