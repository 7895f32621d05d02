/*
 * Ties each claimable achievement to its bool in AchievementData through one table of enum value,
 * file name and member pointer. Lookups, describe() and both ordered lists come from kFileOrder,
 * while kRuleOrder holds only enum values and borrows its rows from there. A new flag therefore
 * needs a member, a row in kFileOrder, an entry in kRuleOrder and a higher kAchievementFlagCount,
 * all together. If the count alone is raised, the arrays still compile and their last places are
 * filled with zero values.
 */
#include "records/AchievementData.h"

namespace bk {

namespace {

using E = AchievementEnums;
using D = AchievementData;

// Member order of the file.
constexpr std::array<AchievementFlag, kAchievementFlagCount> kFileOrder{{
    {E::UnlockWith1Drop, "unlockWith1DropUnlocked", &D::unlockWith1DropUnlocked},
    {E::UnlockWith10Drop, "unlockWith10DropsUnlocked", &D::unlockWith10DropsUnlocked},
    {E::UnlockWith15Drop, "unlockWith15DropsUnlocked", &D::unlockWith15DropsUnlocked},
    {E::UnlockWith20Drop, "unlockWith20DropsUnlocked", &D::unlockWith20DropsUnlocked},
    {E::UnlockWith30Drop, "unlockWith30DropsUnlocked", &D::unlockWith30DropsUnlocked},
    {E::UnlockWith40Drop, "unlockWith40DropsUnlocked", &D::unlockWith40DropsUnlocked},
    {E::UnlockWith50Drop, "unlockWith50DropsUnlocked", &D::unlockWith50DropsUnlocked},
    {E::ListenAllClassicStories, "listenAllClassicStoriesUnlocked", &D::listenAllClassicStoriesUnlocked},
    {E::ListenAllPersonalizedStories, "listenAllPersonalizedStoriesUnlocked",
     &D::listenAllPersonalizedStoriesUnlocked},
    {E::ListenAllWorldStories, "listenAllWorldStoriesUnlocked", &D::listenAllWorldStoriesUnlocked},
    {E::ListenAllOriginalStories, "listenAllOriginalStoriesUnlocked", &D::listenAllOriginalStoriesUnlocked},
    {E::ListenAllStoriesForTheYoungest, "listenAllStoriesForTheYoungestUnlocked",
     &D::listenAllStoriesForTheYoungestUnlocked},
    {E::Listen10ClassicStories, "listen10ClassicStoriesUnlocked", &D::listen10ClassicStoriesUnlocked},
    {E::Listen10PersonalizedStories, "listen10PersonalizedStoriesUnlocked",
     &D::listen10PersonalizedStoriesUnlocked},
    {E::Listen10WorldStories, "listen10WorldStoriesUnlocked", &D::listen10WorldStoriesUnlocked},
    {E::Listen10OriginalStories, "listen10OriginalStoriesUnlocked", &D::listen10OriginalStoriesUnlocked},
    {E::Listen10StoriesForTheYoungest, "listen10StoriesForTheYoungestUnlocked",
     &D::listen10StoriesForTheYoungestUnlocked},
    {E::ListenAtLeastOneFromEveryCategory, "listenAtLeastOneFromEveryCategoryUnlocked",
     &D::listenAtLeastOneFromEveryCategoryUnlocked},
    {E::ListenAtLeastOneChristmasStory, "listenAtLeastOneChristmasStoryUnlocked",
     &D::listenAtLeastOneChristmasStoryUnlocked},
    {E::ListenBothMaleAndFemalePersonalizedStory, "listenBothMaleAndFemalePersonalizedStoryUnlocked",
     &D::listenBothMaleAndFemalePersonalizedStoryUnlocked},
    {E::ListenAtLeastTwoTimesChangeableStory, "listenAtLeastTwoTimesChangeableStoryUnlocked",
     &D::listenAtLeastTwoTimesChangeableStoryUnlocked},
    {E::ListenBothNormalAndPersonalizedRedRidingHood, "listenBothNormalAndPersonalizedRedRidingHoodUnlocked",
     &D::listenBothNormalAndPersonalizedRedRidingHoodUnlocked},
    {E::ListenBothNormalAndPersonalizedThreeLittlePigies,
     "listenBothNormalAndPersonalizedThreeLittlePigiesUnlocked",
     &D::listenBothNormalAndPersonalizedThreeLittlePigiesUnlocked},
    {E::ListenBothNormalAndPersonalizedAlladin, "listenBothNormalAndPersonalizedAlladinUnlocked",
     &D::listenBothNormalAndPersonalizedAlladinUnlocked},
    {E::ListenBothNormalAndPersonalizedUnbeliavebleEvent,
     "listenBothNormalAndPersonalizedUnbeliavebleEventUnlocked",
     &D::listenBothNormalAndPersonalizedUnbeliavebleEventUnlocked},
    {E::ListenAllBrotherGrimmStories, "listenAllBrotherGrimmStoriesUnlocked",
     &D::listenAllBrotherGrimmStoriesUnlocked},
    {E::ListenAllAndersonStories, "listenAllAndersonStoriesUnlocked", &D::listenAllAndersonStoriesUnlocked},
    {E::ListenAtLeastOneBibleStorie, "listenAtLeastOneBibleStoryUnlocked", &D::listenAtLeastOneBibleStoryUnlocked},
    {E::ListenAtLeastOneGreekStorie, "listenAtLeastOneGreekStoryUnlocked", &D::listenAtLeastOneGreekStoryUnlocked},
}};

// The rules' order: the same flags, with the personalised "all" and "ten" rules after the
// other categories.
constexpr std::array<E, kAchievementFlagCount> kRuleOrder{
    E::UnlockWith1Drop,
    E::UnlockWith10Drop,
    E::UnlockWith15Drop,
    E::UnlockWith20Drop,
    E::UnlockWith30Drop,
    E::UnlockWith40Drop,
    E::UnlockWith50Drop,
    E::ListenAllClassicStories,
    E::ListenAllWorldStories,
    E::ListenAllOriginalStories,
    E::ListenAllStoriesForTheYoungest,
    E::ListenAllPersonalizedStories,
    E::Listen10ClassicStories,
    E::Listen10WorldStories,
    E::Listen10OriginalStories,
    E::Listen10StoriesForTheYoungest,
    E::Listen10PersonalizedStories,
    E::ListenAtLeastOneFromEveryCategory,
    E::ListenAtLeastOneChristmasStory,
    E::ListenBothMaleAndFemalePersonalizedStory,
    E::ListenAtLeastTwoTimesChangeableStory,
    E::ListenBothNormalAndPersonalizedRedRidingHood,
    E::ListenBothNormalAndPersonalizedThreeLittlePigies,
    E::ListenBothNormalAndPersonalizedAlladin,
    E::ListenBothNormalAndPersonalizedUnbeliavebleEvent,
    E::ListenAllBrotherGrimmStories,
    E::ListenAllAndersonStories,
    E::ListenAtLeastOneBibleStorie,
    E::ListenAtLeastOneGreekStorie,
};

// A linear search through the 29 rows. The result points into the constant table, so it stays
// valid for the whole run. The listening-count achievements 0 to 6 and None have no row and give
// null.
const AchievementFlag* findFlag(E achievement) {
    for (const AchievementFlag& f : kFileOrder) {
        if (f.achievement == achievement) return &f;
    }
    return nullptr;
}

std::array<AchievementFlag, kAchievementFlagCount> buildRuleOrder() {
    std::array<AchievementFlag, kAchievementFlagCount> out{};
    // The result of findFlag is used without a null test, so each value in kRuleOrder must also
    // have a row in kFileOrder. Whole rows are copied: ListenAllPersonalizedStories, at index 8 in
    // the file order, goes to index 11 here.
    for (std::size_t i = 0; i < kRuleOrder.size(); ++i) out[i] = *findFlag(kRuleOrder[i]);
    return out;
}

}  // namespace

// Applies the row's member pointer to this object, so the caller can read or set the flag in
// place. The pointer lasts as long as this object and does not follow a copy of it. The table
// makes the link, not the spelling: UnlockWith10Drop leads to unlockWith10DropsUnlocked.
bool* AchievementData::flagFor(AchievementEnums achievement) {
    const AchievementFlag* f = findFlag(achievement);
    // The null test is needed because callers may ask about achievements that have no flag.
    return f ? &(this->*(f->member)) : nullptr;
}

// The same lookup for a const object, giving a pointer that can only be read through.
const bool* AchievementData::flagFor(AchievementEnums achievement) const {
    const AchievementFlag* f = findFlag(achievement);
    return f ? &(this->*(f->member)) : nullptr;
}

void AchievementData::describe(Inspector& in) {
    // Walking the table keeps names and order in one place, so a flag without a row would not
    // reach the inspector. The names come from the table's strings, so renaming a member does not
    // change them.
    for (const AchievementFlag& f : kFileOrder) in.field(f.name, this->*(f.member));
    // Not a bool and so not in the table; it has to be named by itself, after the flags.
    in.BK_FIELD(latestAchivementUnlocked);
}

// The table is a compile-time constant, so this can be called even while other globals are being
// initialised.
const std::array<AchievementFlag, kAchievementFlagCount>& achievementFlagsInFileOrder() { return kFileOrder; }

const std::array<AchievementFlag, kAchievementFlagCount>& achievementFlagsInRuleOrder() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The language guarantees a single initialisation even if two threads arrive together.
    static const auto order = buildRuleOrder();
    return order;
}

}  // namespace bk
