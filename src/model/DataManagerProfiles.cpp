/*
 * Manages the child profiles and keeps the personalised stories matched to them. Titles are built
 * in two steps: CopyPersTitleDataToTemp stores the titles that contain the placeholder, and
 * ReTitleStoriesAccordingProfileName later fills in names from those stored templates, so the copy
 * has to come first. On a change of child, the stories need their new profile index before the
 * audio reset, because that reset also rebuilds the titles from it.
 */
#include "engine/log.h"
#include "model/DataManager.h"
#include "storage/XmlManager.h"

namespace bk {

namespace {

// The search resumes after the inserted text, so a replacement containing the searched text cannot
// loop: replacing "a" by "aa" in "a" gives "aa" and stops. from must not be empty, since an empty
// text matches everywhere.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

constexpr std::string_view kPlaceholder = "placeholder";

}  // namespace

// The fallback leaves the caller's index as it is: with two profiles, index 2 yields profile 0 but
// stays 2. The pointer leads into the vector, so adding or deleting a profile can invalidate it.
Profile* DataManager::ProfileAt(int index) {
    if (profiles.empty()) {
        Log::error("There are no profiles");
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(profiles.size())) {
        Log::warning("Profile index " + std::to_string(index) + " is outside the " +
                     std::to_string(profiles.size()) + " profiles; using profile 0");
        return &profiles[0];
    }
    return &profiles[index];
}

Profile* DataManager::ActiveProfile() { return ProfileAt(activeProfileIndex); }

// Unlike ProfileAt, this repairs the stored index itself. With no profiles it also ends at 0, and
// ActiveProfile still returns null.
void DataManager::KeepActiveProfileInList() {
    if (activeProfileIndex >= 0 && activeProfileIndex < static_cast<int>(profiles.size())) return;
    Log::warning("Active profile " + std::to_string(activeProfileIndex) + " is outside the " +
                 std::to_string(profiles.size()) + " profiles; using profile 0");
    activeProfileIndex = 0;
}

void DataManager::IncreaseNumberOfTimesListenedStory(int id, int storyType) {
    auto* stories = StoryArrayOfTrackType(storyType);
    if (!stories) return;
    for (auto& story : *stories) {
        if (story && story->id == id) {
            // Counts on the catalogue record, so an ordinary favourite that shares the record
            // shows the same number.
            story->timeStoryListened += 1;
            // A counted listen is written at once: the app may end before the player closes.
            if (xmlManager) xmlManager->SaveXmlExternal();
            return;
        }
    }
}

void DataManager::AddNewProfile(const Profile& profile) { profiles.push_back(profile); }

// The range test guards the erase, which is undefined outside the list. Later profiles move down
// one place, and the favourites' indexes have to follow through
// CorrectProfilePersIndexAfterDelete.
void DataManager::DeleteProfile() {
    if (editProfileIndex < 0 || editProfileIndex >= static_cast<int>(profiles.size())) {
        Log::error("No profile to delete at position " + std::to_string(editProfileIndex));
        return;
    }
    profiles.erase(profiles.begin() + editProfileIndex);
}

// Covers the personalised category; favourite copies keep the child they were added for.
void DataManager::SetActiveProfileIndexToPersonalizedStories() {
    for (auto& story : storyTracksPersonalizedStories)
        if (story) story->personalizedProfileIndex = activeProfileIndex;
}

// Clears the generated flag on the whole personalised category, then retitles, since both depend
// on the child.
void DataManager::OnChangeCurrentProfileResetGeneretedAudio() {
    for (auto& story : storyTracksPersonalizedStories)
        if (story) story->isPersonalizedAudioTrackGenerated = false;
    ReTitleStoriesAccordingProfileName();
}

// Must run while storyName still contains the placeholder. After a retitling it would store a
// finished title, and that title would no longer follow the profile.
void DataManager::CopyPersTitleDataToTemp() {
    for (auto& story : storyTracksPersonalizedStories)
        if (story) story->storyNameTemp = story->storyName;
    for (auto& story : storyTracksFavoriteStories)
        if (story) story->storyNameTemp = story->storyName;
}

void DataManager::ReTitleStoriesAccordingProfileName() {
    const Profile* active = ActiveProfile();
    for (auto& story : storyTracksPersonalizedStories) {
        // A stored title without the placeholder has nothing to fill in, so storyName stays
        // untouched. This also covers stories whose template was never copied.
        if (!story || story->storyNameTemp.find(kPlaceholder) == std::string::npos) continue;
        // Stories for the other gender, or all of them when there is no profile, show dots in
        // place of a name: with gender 0 active, a story of type 1 has its placeholder replaced by
        // "...".
        bool ownGender = active && story->personalizedGenderType == active->genderType;
        std::string name = ownGender ? ChildNameOfProfile(story->personalizedProfileIndex) : "...";
        story->storyName = replaceAll(story->storyNameTemp, kPlaceholder, name);
    }
    // A favourite copy belongs to the profile it was added for, whatever its gender.
    for (auto& story : storyTracksFavoriteStories) {
        if (!story || story->storyNameTemp.find(kPlaceholder) == std::string::npos) continue;
        story->storyName = replaceAll(story->storyNameTemp, kPlaceholder,
                                      ChildNameOfProfile(story->personalizedProfileIndex));
    }
}

}  // namespace bk
