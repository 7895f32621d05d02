/*
 * Decides which achievements are achieved, carries out the claim of one, and keeps the claim flags
 * in step with their file. Two states are kept apart: the rules mark an achievement achieved in
 * the data manager's list, while a claim marks it unlocked there and sets its flag in
 * AchivementData. Most rules skip an achievement whose flag is set. start has to run first,
 * because it finds the data manager and loads the flags that the rules consult. The rule tables at
 * the top pair achievements with thresholds, categories or story ids, and the check methods loop
 * over them.
 */
#include "model/AchievementManager.h"

#include <algorithm>
#include <utility>

#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "storage/AchievementFile.h"
#include "storage/PlayerPrefsManager.h"
#include "storage/StoreTransaction.h"

namespace bk {

namespace {

using E = AchievementEnums;
using S = StoryTypesEnum;

// One achievement that is earned by holding at least threshold drops. The table serves both
// CheckDropRules and DropThreshold, so a new step needs a row only here to be evaluated and to
// report its threshold.
struct DropRule {
    E achievement;
    int threshold;
};
constexpr DropRule kDropRules[] = {
    {E::UnlockWith1Drop, 1},   {E::UnlockWith10Drop, 10}, {E::UnlockWith15Drop, 15}, {E::UnlockWith20Drop, 20},
    {E::UnlockWith30Drop, 30}, {E::UnlockWith40Drop, 40}, {E::UnlockWith50Drop, 50},
};

// Ties an achievement to the category it is judged on. What is asked of that category depends on
// the table the row stands in: every story listened, or a listen total of ten.
struct CategoryRule {
    E achievement;
    S category;
};
constexpr CategoryRule kListenAllRules[] = {
    {E::ListenAllClassicStories, S::ClassicStories},
    {E::ListenAllWorldStories, S::WorldStories},
    {E::ListenAllOriginalStories, S::OriginalStories},
    {E::ListenAllStoriesForTheYoungest, S::YoungestStories},
};
constexpr CategoryRule kListen10Rules[] = {
    {E::Listen10ClassicStories, S::ClassicStories},
    {E::Listen10WorldStories, S::WorldStories},
    {E::Listen10OriginalStories, S::OriginalStories},
    {E::Listen10StoriesForTheYoungest, S::YoungestStories},
    {E::Listen10PersonalizedStories, S::PersonalisedStories},
};

// A tale that exists as a normal and as a personalized story. Both ids are positions in their
// category arrays, so reordering the catalogue would point a rule at another story. The third row
// pairs position 9 of the classic stories with position 5 of the personalised ones.
struct BothRule {
    E achievement;
    S normalCategory;
    int normalId;
    int personalizedId;
};
constexpr BothRule kBothRules[] = {
    {E::ListenBothNormalAndPersonalizedRedRidingHood, S::ClassicStories, 0, 0},
    {E::ListenBothNormalAndPersonalizedThreeLittlePigies, S::YoungestStories, 0, 1},
    {E::ListenBothNormalAndPersonalizedAlladin, S::ClassicStories, 9, 5},
    {E::ListenBothNormalAndPersonalizedUnbeliavebleEvent, S::OriginalStories, 12, 7},
};

// Copied into Achievements by FillGamesServiceIdentifiers. An empty string marks an achievement
// without an entry, and it still gets its place in the map.
constexpr std::pair<E, const char*> kGamesServiceIds[] = {
    {E::UnlockWith1Drop, "bajkolin_unlock_with_1_drop"},
    {E::UnlockWith10Drop, "bajkolin_unlock_with_10_drops"},
    {E::UnlockWith15Drop, "bajkolin_unlock_with_15_drops"},
    {E::UnlockWith20Drop, "bajkolin_unlock_with_20_drops"},
    {E::UnlockWith30Drop, "bajkolin_unlock_with_30_drops"},
    {E::UnlockWith40Drop, "bajkolin_unlock_with_40_drops"},
    {E::UnlockWith50Drop, "bajkolin_unlock_with_50_drops"},
    {E::ListenAllClassicStories, "bajkolin_listen_all_classic"},
    {E::ListenAllWorldStories, "bajkolin_listen_all_world"},
    {E::ListenAllOriginalStories, "bajkolin_listen_all_original"},
    {E::ListenAllStoriesForTheYoungest, "bajkolin_listen_all_youngest"},
    {E::ListenAllPersonalizedStories, "bajkolin_listen_all_personalized"},
    {E::Listen10ClassicStories, "bajkolin_listen_10_classic"},
    {E::Listen10WorldStories, "bajkolin_listen_10_world"},
    {E::Listen10OriginalStories, "bajkolin_listen_10_original"},
    {E::Listen10StoriesForTheYoungest, "bajkolin_listen_10_youngest"},
    {E::Listen10PersonalizedStories, "bajkolin_listen_10_personalized"},
    {E::ListenAtLeastOneFromEveryCategory, "bajkolin_one_from_every_category"},
    {E::ListenAtLeastOneChristmasStory, "bajkolin_one_christmas_story"},
    {E::ListenBothMaleAndFemalePersonalizedStory, "bajkolin_male_and_female_personalized"},
    {E::ListenAtLeastTwoTimesChangeableStory, "bajkolin_changeable_story_twice"},
    {E::ListenBothNormalAndPersonalizedRedRidingHood, "bajkolin_both_red_riding_hood"},
    {E::ListenBothNormalAndPersonalizedThreeLittlePigies, "bajkolin_both_three_little_pigs"},
    {E::ListenBothNormalAndPersonalizedAlladin, "bajkolin_both_aladdin"},
    {E::ListenBothNormalAndPersonalizedUnbeliavebleEvent, "bajkolin_both_unbelievable_event"},
    {E::ListenAllBrotherGrimmStories, "bajkolin_all_brothers_grimm"},
    {E::ListenAllAndersonStories, "bajkolin_all_andersen"},
    // No games-service entry exists for these two.
    {E::ListenAtLeastOneBibleStorie, ""},
    {E::ListenAtLeastOneGreekStorie, ""},
};

}  // namespace

// Exposes the state and the operations under fixed names. Some of the operations change state and
// files, ActivateAchivement and SaveAchievementData among them, so this is more than a read-only
// view.
void AchievementManager::describe(Inspector& in) {
    in.field("AchivementData", AchivementData)
        .computed("Achievements",
                  [this] {
                      Json out = Json::object();
                      for (const auto& [achievement, id] : Achievements) {
                          // JSON object keys are strings, so the enum's number is written as text.
                          out[std::to_string(static_cast<int>(achievement))] = id;
                      }
                      return out;
                  })
        .field("selectedAchivementId", selectedAchivementId)
        .field("testAllAchivement", testAllAchivement);
    in.op("CheckForSolvedAchievements", &AchievementManager::CheckForSolvedAchievements)
        .op("ActivateAchivement", &AchievementManager::ActivateAchivement)
        .op("SetAchivementJsonDataToTrue", &AchievementManager::SetAchivementJsonDataToTrue)
        .op("SetTrueIsAchievedOnLoad", &AchievementManager::SetTrueIsAchievedOnLoad)
        .op("LoadAchievementData", &AchievementManager::LoadAchievementData)
        .op("SaveAchievementData", &AchievementManager::SaveAchievementData)
        .op("CheckListenAllStoriesPerPersonalizedCategory",
            &AchievementManager::CheckListenAllStoriesPerPersonalizedCategory)
        .op("CheckListenAtLeastOneChristmasStory", &AchievementManager::CheckListenAtLeastOneChristmasStory)
        .op("CheckListenAtLeastOneBibleStory", &AchievementManager::CheckListenAtLeastOneBibleStory)
        .op("CheckListenAtLeastOneGreekStory", &AchievementManager::CheckListenAtLeastOneGreekStory)
        .op("CheckListenBothMaleAndFemalePersonalizedStory",
            &AchievementManager::CheckListenBothMaleAndFemalePersonalizedStory)
        .op("CheckListenAtLeastTwoTimesChangeableStoryReturnValue",
            &AchievementManager::CheckListenAtLeastTwoTimesChangeableStoryReturnValue)
        .op("CheckListenBothNormalAndPersonalizedRedRidingHood",
            &AchievementManager::CheckListenBothNormalAndPersonalizedRedRidingHood)
        .op("CheckListenBothNormalAndPersonalizedThreeLittlePigies",
            &AchievementManager::CheckListenBothNormalAndPersonalizedThreeLittlePigies)
        .op("CheckListenBothNormalAndPersonalizedAlladin",
            &AchievementManager::CheckListenBothNormalAndPersonalizedAlladin)
        .op("CheckListenBothNormalAndPersonalizedUnbeliavebleEvent",
            &AchievementManager::CheckListenBothNormalAndPersonalizedUnbeliavebleEvent)
        .op("CheckListenAllBrotherGrimmStories", &AchievementManager::CheckListenAllBrotherGrimmStories)
        .op("CheckListenALlAndersonStories", &AchievementManager::CheckListenALlAndersonStories)
        .op("GetAchievementProgress", &AchievementManager::GetAchievementProgress);
}

void AchievementManager::start() {
    // Has to come before LoadAchievementData, which passes the stored claims on to the data
    // manager's list and skips that step while the pointer is null.
    dataManager = scene().findOn<DataManager>("ScriptsManager");
    AchivementData = AchievementData{};
    FillGamesServiceIdentifiers();
    LoadAchievementData();
    // Runs after the load and changes only the drops and the listen counts; the claim flags just
    // read stay as they are.
    if (testAllAchivement) ApplyTestAllAchievements();
}

// ---- Claim and stored flags ----------------------------------------------------------------

void AchievementManager::ActivateAchivement(Achievement& achievement) {
    // Call this only for an achievement that is achieved and not yet claimed. Only its presence in
    // the list is tested here, and a second call would subtract the drops again.
    const AchievementEnums which = achievement.achievemenEnum;
    if (!dataManager || !dataManager->GetAchivementByEnum(which)) {
        Log::warning("Claim of an achievement that is not in the list: " + std::to_string(int(which)));
        return;
    }
    // The drops spent and the claim are stored together, or neither is.
    StoreTransaction together(engine().platform().files);
    // Set before SaveAchievementData below, so that the file records this claim as the latest one.
    AchivementData.latestAchivementUnlocked = which;
    dataManager->SetIsUnlockedToTrueForAchivement(which);
    SetAchivementJsonDataToTrue(which);
    // Only achievements bought with drops cost anything: with 17 drops and a price of 10, the
    // counter goes to 7 and that value is stored. Drop achievements not yet claimed may fall back
    // at the next CheckDropRules.
    if (achievement.isUnlockedWithDrop) {
        dataManager->storyPoints -= achievement.dropsRequiredToUnlock;
        PlayerPrefsManager::SetPoints(dataManager->storyPoints);
    }
    SaveAchievementData();
    // The callback is optional, and calling an empty std::function would throw.
    if (onAchievementClaimed) onAchievementClaimed(which);
}

// Changes the flag in memory only; SaveAchievementData has to follow for it to last. An
// achievement without a flag is ignored.
void AchievementManager::SetAchivementJsonDataToTrue(AchievementEnums achievement) {
    if (bool* flag = AchivementData.flagFor(achievement)) *flag = true;
}

// Copies the claims from the flags to the data manager's list. It only ever unlocks: a flag that
// is false leaves the list entry untouched, so loading again does not lock anything.
void AchievementManager::SetTrueIsAchievedOnLoad() {
    if (!dataManager) return;
    for (const AchievementFlag& f : achievementFlagsInRuleOrder()) {
        if (AchivementData.*(f.member)) dataManager->SetIsUnlockedToTrueForAchivement(f.achievement);
    }
}

// Replaces all flags in memory with those from the file, so claims not yet saved are lost.
void AchievementManager::LoadAchievementData() {
    AchivementData = AchievementFile(engine().platform().files).load();
    SetTrueIsAchievedOnLoad();
}

void AchievementManager::SaveAchievementData() { AchievementFile(engine().platform().files).save(AchivementData); }

// ---- Rules -----------------------------------------------------------------------------------

void AchievementManager::CheckForSolvedAchievements() {
    // The rule methods below use dataManager without testing it, so this check guards them all.
    if (!dataManager) return;
    CheckDropRules();
    CheckCategoryRules();
    CheckStoryRules();
    CheckBibleAndGreekRules();
}

// The 0 for an achievement without a row doubles as the sign that it is not a drop achievement,
// which is why no row may have a threshold of 0.
int AchievementManager::DropThreshold(AchievementEnums achievement) {
    for (const DropRule& rule : kDropRules) {
        if (rule.achievement == achievement) return rule.threshold;
    }
    return 0;
}

// An achievement without a stored flag counts as unclaimed, so its rule goes on being evaluated.
bool AchievementManager::IsClaimed(AchievementEnums achievement) const {
    const bool* flag = AchivementData.flagFor(achievement);
    return flag && *flag;
}

// A false condition does nothing, so an achievement once marked here is not taken back. The
// condition is worked out by the caller before the claim is tested, so a claimed achievement saves
// only the marking. Needs a data manager.
void AchievementManager::AchieveUnlessClaimed(AchievementEnums achievement, bool condition) {
    if (!IsClaimed(achievement) && condition) dataManager->SetIsAchievedToTrueForAchivement(achievement);
}

// Drop achievements follow the counter both ways until claimed: spending can take them back.
void AchievementManager::CheckDropRules() {
    for (const DropRule& rule : kDropRules) {
        if (IsClaimed(rule.achievement)) continue;
        // With 17 drops the steps 1, 10 and 15 are achieved and 20 to 50 are not. Once 10 are
        // spent, 7 remain, and an unclaimed 15 is taken back.
        if (dataManager->storyPoints >= rule.threshold) dataManager->SetIsAchievedToTrueForAchivement(rule.achievement);
        else dataManager->SetIsNotAchievedToTrueForAchivement(rule.achievement);
    }
}

void AchievementManager::CheckCategoryRules() {
    DataManager& dm = *dataManager;
    for (const CategoryRule& rule : kListenAllRules) {
        // The call fills these by reference; only its yes or no is used here, so the counts are
        // dropped. They start at 0 anew for each category.
        int counter = 0, numberOfStories = 0;
        AchieveUnlessClaimed(rule.achievement, dm.IsEveryStoryInCategoryListened(rule.category, counter, numberOfStories));
    }
    // The personalised category has its own check with separate male and female counts, which is
    // why it is no row of kListenAllRules.
    int male = 0, female = 0, halfSize = 0;
    AchieveUnlessClaimed(E::ListenAllPersonalizedStories,
                         dm.IsEveryStoryInPersonalizedCategoryListened(S::PersonalisedStories, male, female, halfSize));
    for (const CategoryRule& rule : kListen10Rules) {
        int total = 0;
        // More than 9 means ten or more.
        AchieveUnlessClaimed(rule.achievement, dm.GetTotalListenNumberPerCategory(rule.category, total) > 9);
    }
    int categories = 0;
    AchieveUnlessClaimed(E::ListenAtLeastOneFromEveryCategory,
                         dm.IsAtLeastOneInEveryCategoryListened(S::ClassicStories, categories));
}

void AchievementManager::CheckStoryRules() {
    // Only the returned bool matters here; the counter is there because the method also reports
    // progress through it.
    int christmas = 0;
    AchieveUnlessClaimed(E::ListenAtLeastOneChristmasStory, CheckListenAtLeastOneChristmasStory(christmas));
    // The gender types 0 and 1 must each have at least one listened story; two stories of the same
    // type do not satisfy the rule.
    AchieveUnlessClaimed(E::ListenBothMaleAndFemalePersonalizedStory,
                         CountListenedPersonalized(0) > 0 && CountListenedPersonalized(1) > 0);
    AchieveUnlessClaimed(E::ListenAtLeastTwoTimesChangeableStory,
                         CheckListenAtLeastTwoTimesChangeableStoryReturnValue() > 1);
    for (const BothRule& rule : kBothRules) {
        // Each of the two stories adds at most 1, so 2 means both were heard. Hearing the normal
        // one five times still gives 1.
        AchieveUnlessClaimed(rule.achievement, BothNormalAndPersonalizedCounter(rule.achievement) == 2);
    }
    // These two methods report only through their argument, so the counters start at 0 and are
    // compared with the full number of stories, 13 and 5. Changing the stories they count means
    // changing the matching constant in the header.
    int grimm = 0, andersen = 0;
    CheckListenAllBrotherGrimmStories(grimm);
    AchieveUnlessClaimed(E::ListenAllBrotherGrimmStories, grimm == kBrotherGrimmStoryCount);
    CheckListenALlAndersonStories(andersen);
    AchieveUnlessClaimed(E::ListenAllAndersonStories, andersen == kAndersenStoryCount);
}

// These two set the flag on every evaluation, claimed or not; an unlocked achievement is
// achieved anyway, so nothing visible changes.
void AchievementManager::CheckBibleAndGreekRules() {
    if (dataManager->IsAtLeastOneStoryInCategoryListened(S::BibleStories)) {
        dataManager->SetIsAchievedToTrueForAchivement(E::ListenAtLeastOneBibleStorie);
    }
    if (dataManager->IsAtLeastOneStoryInCategoryListened(S::GreekStories)) {
        dataManager->SetIsAchievedToTrueForAchivement(E::ListenAtLeastOneGreekStorie);
    }
}

// ---- Story helpers ---------------------------------------------------------------------------

// Stories are addressed by id, which is their position in the category array. A position the
// catalogue lacks counts as not listened.
const StoryTrack* AchievementManager::StoryAt(StoryTypesEnum storyType, int id) const {
    // Returns null for a negative id, a category without an array, an id past the end or an empty
    // slot. In an array of 9 stories the valid ids are 0 to 8, so id 9 gives null. The pointer is
    // borrowed from the catalogue and must not be kept beyond the story's life there.
    if (!dataManager || id < 0) return nullptr;
    const std::vector<StoryTrackPtr>* stories = dataManager->StoryArrayOfType(storyType);
    if (!stories || std::size_t(id) >= stories->size()) return nullptr;
    return (*stories)[std::size_t(id)].get();
}

bool AchievementManager::IsListened(StoryTypesEnum storyType, int id) const {
    const StoryTrack* s = StoryAt(storyType, id);
    return s && s->timeStoryListened > 0;
}

// Counts stories and not listens: a story heard three times adds 1. An id given twice would be
// counted twice.
int AchievementManager::CountListened(StoryTypesEnum storyType, std::initializer_list<int> ids) const {
    return int(std::count_if(ids.begin(), ids.end(), [&](int id) { return IsListened(storyType, id); }));
}

int AchievementManager::CountListenedPersonalized(int genderType) const {
    const std::vector<StoryTrackPtr>* stories =
        dataManager ? dataManager->StoryArrayOfType(S::PersonalisedStories) : nullptr;
    // Without a data manager or a personalised array the count is 0, so the rule built on it stays
    // unmet.
    if (!stories) return 0;
    return int(std::count_if(stories->begin(), stories->end(), [&](const StoryTrackPtr& s) {
        return s && s->personalizedGenderType == genderType && s->timeStoryListened > 0;
    }));
}

// Gives 0, 1 or 2 for an achievement in kBothRules. The 0 for any other cannot be told from a pair
// of which neither story was heard.
int AchievementManager::BothNormalAndPersonalizedCounter(AchievementEnums achievement) const {
    for (const BothRule& rule : kBothRules) {
        if (rule.achievement == achievement) {
            return CountListened(rule.normalCategory, {rule.normalId}) +
                   CountListened(S::PersonalisedStories, {rule.personalizedId});
        }
    }
    return 0;
}

// ---- Start-up helpers ------------------------------------------------------------------------

void AchievementManager::FillGamesServiceIdentifiers() {
    // Cleared first, so that a repeated start leaves exactly the entries of the table.
    Achievements.clear();
    for (const auto& [achievement, id] : kGamesServiceIds) Achievements[achievement] = id;
}

void AchievementManager::ApplyTestAllAchievements() {
    if (!dataManager) return;
    Log::warning("testAllAchivement is on: 1000 drops and every story listened ten times");
    // Set in memory without PlayerPrefsManager::SetPoints, so the stored counter stays as it was
    // until something saves it; claiming a drop achievement does, with what is left of the 1000.
    dataManager->storyPoints = 1000;
    // Only these five categories are filled; the Bible and Greek stories keep their real counts.
    // Nothing is marked achieved here: that happens when CheckForSolvedAchievements next runs.
    for (S type : {S::ClassicStories, S::WorldStories, S::OriginalStories, S::YoungestStories, S::PersonalisedStories}) {
        if (auto* stories = dataManager->StoryArrayOfType(type)) {
            for (StoryTrackPtr& s : *stories) {
                if (s) s->timeStoryListened = 10;
            }
        }
    }
}

}  // namespace bk
