#pragma once
// The app's enumerations. Values are fixed: they are stored in files and preference keys
// and passed as numbers by layouts and the driver.

#include "records/AchievementEnums.h"

namespace bk {

// Category of the selection and of every lookup that takes a story type.
enum class StoryTypesEnum : int {
    ClassicStories = 0,
    WorldStories = 1,
    OriginalStories = 2,
    YoungestStories = 3,
    PersonalisedStories = 4,
    FavoriteStories = 5,
    Books = 6,
    BibleStories = 7,
    GreekStories = 8,
    // The family's own recordings: not in the catalogue nor in any state file.
    OwnRecordings = 9,
};

enum class GenderEnum : int { Male = 0, Female = 1 };

// The kinds of word a profile holds, one per profile field after the gender.
enum class EntitiesEnum : int {
    Name = 0,
    Hair = 1,
    HappyThought = 2,
    FavoriteSport = 3,
    FavoriteToy = 4,
    FavoriteFood = 5,
    MomName = 6,
    DadName = 7,
    BestFriendName = 8,
    SecondBestFriendName = 9,
    LoveInterestName = 10,
    LoveInterestHair = 11,
    JobName = 12,
    EyeColor = 13,
};

// The kinds whose words are first names (recorded in three cases, searchable by typing).
constexpr bool IsNameKind(EntitiesEnum kind) {
    switch (kind) {
        case EntitiesEnum::Name:
        case EntitiesEnum::MomName:
        case EntitiesEnum::DadName:
        case EntitiesEnum::BestFriendName:
        case EntitiesEnum::SecondBestFriendName:
        case EntitiesEnum::LoveInterestName: return true;
        default: return false;
    }
}

enum class LullabiesEnum : int {
    ShortLullaby = 0,
    LongLullaby = 1,
    NoLullaby = 2,
    GuitarLullaby = 3,
    DreamWorldLullaby = 4,
};

// Category numbers as stored in StoryTrack.storyType and in favourite records.
namespace TrackType {
constexpr int Classic = 0;
constexpr int World = 1;
constexpr int Original = 2;
constexpr int Youngest = 3;
constexpr int Personalized = 4;
constexpr int Bible = 6;
constexpr int Greek = 7;
// Never in a stored file (StoryArrayOfTrackType knows no list for it): own recordings earn no
// drops and count for nothing.
constexpr int OwnRecording = 9;
}  // namespace TrackType

}  // namespace bk
