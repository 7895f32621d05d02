/*
 * Builds the XML text of two store files from small record builders, joined between a shared
 * opening and a closing data-set tag. A profile record carries no number of its own: its place in
 * the file, counted from 0, is what a favourite's profile number refers to, so the two lists have
 * to be changed together.
 */
#pragma once
// Store files written by hand for tests: profiles and favourites records in the stored layout.

#include <string>

namespace bk::test {

inline constexpr const char* kXmlStart = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data-set>\n";

inline std::string favoriteRecord(int storyId, int type, int profile) {
    return "  <record>\n    <StoryTrackName>x</StoryTrackName>\n    <StoryId>" + std::to_string(storyId) +
           "</StoryId>\n    <StoryType>" + std::to_string(type) + "</StoryType>\n    <PersonalizedProfileIndex>" +
           std::to_string(profile) + "</PersonalizedProfileIndex>\n  </record>\n";
}

inline std::string profileRecord(int gender, int name, int job) {
    const char* tags[] = {"HairIndex", "HappyThoughtIndex", "SportIndex", "ToyIndex", "FoodIndex", "MomIndex",
                          "DadIndex", "FriendNameIndex", "SecondFriendNameIndex", "LoveInterestIndex",
                          "LoveInterestHairIndex"};
    std::string r = "  <record>\n    <GenderType>" + std::to_string(gender) + "</GenderType>\n    <NameIndex>" +
                    std::to_string(name) + "</NameIndex>\n";
    for (const char* t : tags) r += std::string("    <") + t + ">0</" + t + ">\n";
    return r + "    <JobIndex>" + std::to_string(job) + "</JobIndex>\n    <EyeColor>0</EyeColor>\n  </record>\n";
}

// Ana, Marko and Mia.
inline std::string threeChildrenProfiles() {
    return kXmlStart + profileRecord(1, 339, 5) + profileRecord(0, 68, 25) + profileRecord(1, 400, 5) + "</data-set>\n";
}

// An ordinary favourite and a personalised one of each child.
inline std::string favouritesOfThreeChildren() {
    // Type 0 is the ordinary favourite, type 4 a personalised one. The ordinary record also
    // carries profile 0, so the type and not that number tells them apart; the personalised ones
    // belong to profiles 0, 1 and 2, in that order.
    return kXmlStart + favoriteRecord(0, 0, 0) + favoriteRecord(0, 4, 0) + favoriteRecord(1, 4, 1) +
           favoriteRecord(0, 4, 2) + "</data-set>\n";
}

}  // namespace bk::test
