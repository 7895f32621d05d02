/*
 * Gives each achievement rule a fixed number, which the flag table in AchievementData uses as its
 * key.
 */
#pragma once
// Which rule an achievement follows. Values are stored in the achievement file and the
// catalogue, so they never change; None (27) means no achievement.

namespace bk {

// The numbers follow no grouping: listening rules take 0 to 26 and also 35 and 36, so test for
// named values and not for a range. A new rule takes the next free number, 37.
enum class AchievementEnums : int {
    ListenStory = 0,
    Listen20Stories = 1,
    Listen50Stories = 2,
    Listen100Stories = 3,
    Listen250Stories = 4,
    Listen500Stories = 5,
    Listen1000Stories = 6,
    ListenAllClassicStories = 7,
    ListenAllPersonalizedStories = 8,
    ListenAllWorldStories = 9,
    ListenAllOriginalStories = 10,
    ListenAllStoriesForTheYoungest = 11,
    Listen10ClassicStories = 12,
    Listen10PersonalizedStories = 13,
    Listen10WorldStories = 14,
    Listen10OriginalStories = 15,
    Listen10StoriesForTheYoungest = 16,
    ListenAtLeastOneFromEveryCategory = 17,
    ListenAtLeastOneChristmasStory = 18,
    ListenBothMaleAndFemalePersonalizedStory = 19,
    ListenAtLeastTwoTimesChangeableStory = 20,
    ListenBothNormalAndPersonalizedRedRidingHood = 21,
    ListenBothNormalAndPersonalizedThreeLittlePigies = 22,
    ListenBothNormalAndPersonalizedAlladin = 23,
    ListenBothNormalAndPersonalizedUnbeliavebleEvent = 24,
    ListenAllBrotherGrimmStories = 25,
    ListenAllAndersonStories = 26,
    // Lies in the middle of the numbers, so it is neither an end marker nor a count, and a loop
    // must not stop at it.
    None = 27,
    UnlockWith1Drop = 28,
    UnlockWith10Drop = 29,
    UnlockWith15Drop = 30,
    UnlockWith20Drop = 31,
    UnlockWith30Drop = 32,
    UnlockWith40Drop = 33,
    UnlockWith50Drop = 34,
    ListenAtLeastOneBibleStorie = 35,
    ListenAtLeastOneGreekStorie = 36,
};

}  // namespace bk
