#pragma once
// The text layout shared by the story-state, profiles and favourites files: an XML
// declaration, a data-set root and one record block per item, two- and four-space
// indents, line feeds, UTF-8 without a byte-order mark.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/FavoriteList.h"
#include "records/Profile.h"
#include "records/StoryTrack.h"

namespace bk::statexml {

// File names in the data folder (the leading slash is the separator).
inline constexpr std::string_view kClassicFile = "/classicStoriesXml.xml";
inline constexpr std::string_view kWorldFile = "/worldStoriesXml.xml";
inline constexpr std::string_view kOriginalFile = "/originalStoriesXml.xml";
inline constexpr std::string_view kYoungestFile = "/youngestStoriesXml.xml";
inline constexpr std::string_view kPersonalizedFile = "/personalizedStoriesXml.xml";
inline constexpr std::string_view kBibleFile = "/bibleStoriesXml.xml";
inline constexpr std::string_view kGreekFile = "/greekStoriesXml.xml";
inline constexpr std::string_view kProfilesFile = "/profilesList.xml";
inline constexpr std::string_view kFavoritesFile = "/globalFavoriteList.xml";

// Run-time state of one story as a story-state record holds it; unset values were absent
// from the record.
struct StoryStateRecord {
    std::optional<bool> isStoryFavorited;
    std::optional<int> timeStoryListened;
    std::optional<bool> isClickedOnOnce;
};

std::string writeStoryState(const std::vector<StoryTrackPtr>& stories, bool withFavorite);
// Null with the reason in `error` when the text is not a readable story-state file.
// Values and records that cannot be taken are logged and, when `skipped` is given, listed
// there: the caller then keeps a copy of the file, since its next save drops them.
std::optional<std::vector<StoryStateRecord>> readStoryState(std::string_view text,
                                                            bool withFavorite,
                                                            std::string& error,
                                                            std::vector<std::string>* skipped = nullptr);
// Puts records onto stories by position; extra records and extra stories are left alone.
void applyStoryState(const std::vector<StoryStateRecord>& records,
                     std::vector<StoryTrackPtr>& stories);

std::string writeProfiles(const std::vector<Profile>& profiles);
std::optional<std::vector<Profile>> readProfiles(std::string_view text, std::string& error,
                                                 std::vector<std::string>* skipped = nullptr);

std::string writeFavorites(const std::vector<StoryTrackPtr>& favorites);
std::optional<std::vector<FavoriteList>> readFavorites(std::string_view text, std::string& error,
                                                       std::vector<std::string>* skipped = nullptr);

// Text values as the files hold them.
std::optional<bool> parseBool(std::string_view text);
std::optional<int> parseInt(std::string_view text);
std::string escape(std::string_view text);

}  // namespace bk::statexml
