#pragma once
// Evaluates the achievement rules over the listening statistics and the drops, performs the
// claim, and keeps the stored claim flags (the achievement file).

#include <functional>
#include <map>
#include <string>

#include "engine/scene/component.h"
#include "records/Achievement.h"
#include "records/AchievementData.h"
#include "model/AchievementProgress.h"
#include "records/Enums.h"

namespace bk {

class DataManager;
struct StoryTrack;

class AchievementManager final : public Component {
public:
    std::string_view typeName() const override { return "AchievementManager"; }
    void describe(Inspector& in) override;
    void start() override;

    // The stored claim flags and the last claimed achievement.
    AchievementData AchivementData;
    // Games-service identifier per achievement with a rule; kept as data, nothing reads it.
    std::map<AchievementEnums, std::string> Achievements;
    // Id of the achievement tile last tapped.
    int selectedAchivementId = 0;
    // Developer switch: start with 1000 drops and every story listened ten times.
    bool testAllAchivement = false;

    // Runs every rule, in order.
    void CheckForSolvedAchievements();
    // The claim: marks the achievement unlocked, spends its drops, writes the file.
    void ActivateAchivement(Achievement& achievement);
    void SetAchivementJsonDataToTrue(AchievementEnums achievement);
    void SetTrueIsAchievedOnLoad();
    void LoadAchievementData();
    void SaveAchievementData();

    // Progress counters for the achievements tab; they change nothing.
    void CheckListenAllStoriesPerPersonalizedCategory(int& numberOfStories, int& counter) const;
    bool CheckListenAtLeastOneChristmasStory(int& counter) const;
    bool CheckListenAtLeastOneBibleStory(int& counter) const;
    bool CheckListenAtLeastOneGreekStory(int& counter) const;
    void CheckListenBothMaleAndFemalePersonalizedStory(int& counter) const;
    int CheckListenAtLeastTwoTimesChangeableStoryReturnValue() const;
    void CheckListenBothNormalAndPersonalizedRedRidingHood(int& counter) const;
    void CheckListenBothNormalAndPersonalizedThreeLittlePigies(int& counter) const;
    void CheckListenBothNormalAndPersonalizedAlladin(int& counter) const;
    void CheckListenBothNormalAndPersonalizedUnbeliavebleEvent(int& counter) const;
    void CheckListenAllBrotherGrimmStories(int& counter) const;
    void CheckListenALlAndersonStories(int& counter) const;
    // Counter and meter of a locked tile, from the counters above and the statistics.
    AchievementProgress GetAchievementProgress(AchievementEnums achievement) const;

    // Stories the Grimm and the Andersen rules ask for.
    static constexpr int kBrotherGrimmStoryCount = 13;
    static constexpr int kAndersenStoryCount = 5;
    // Drops a drop achievement asks for; 0 for the other achievements.
    static int DropThreshold(AchievementEnums achievement);

    // Reference taken at start.
    DataManager* dataManager = nullptr;
    // Told of every claim once it is saved; the app wires it to the games service.
    std::function<void(AchievementEnums)> onAchievementClaimed;

private:
    bool IsClaimed(AchievementEnums achievement) const;
    // Rules that only ever set isAchieved, skipped once claimed.
    void AchieveUnlessClaimed(AchievementEnums achievement, bool condition);
    void CheckDropRules();
    void CheckCategoryRules();
    void CheckStoryRules();
    void CheckBibleAndGreekRules();

    const StoryTrack* StoryAt(StoryTypesEnum storyType, int id) const;
    bool IsListened(StoryTypesEnum storyType, int id) const;
    int CountListened(StoryTypesEnum storyType, std::initializer_list<int> ids) const;
    // Listened personalised variants of one gender.
    int CountListenedPersonalized(int genderType) const;
    // How many of a "both normal and personalised" rule's two stories are listened.
    int BothNormalAndPersonalizedCounter(AchievementEnums achievement) const;

    void FillGamesServiceIdentifiers();
    void ApplyTestAllAchievements();
};

}  // namespace bk
