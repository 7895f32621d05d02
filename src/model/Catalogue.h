#pragma once
// Reads the configured content of the central state from the content pack's catalogue.

#include <string_view>
#include <optional>
#include <vector>

#include "engine/inspect.h"
#include "records/Achievement.h"
#include "records/Book.h"
#include "records/Profile.h"
#include "records/StoryTrack.h"

namespace bk {

class Resources;

namespace catalogue {

// The largest category whose story-state file always stays within the state-file limit:
// a record is at most 430 bytes with a title of kMaxTitleBytes whose placeholders hold the
// longest name, so 4096 of them make 1.8 MB of the 4 MB allowed (measured by a test).
inline constexpr std::size_t kMaxStoriesPerCategory = 4096;
inline constexpr std::size_t kMaxTitleBytes = 256;

// One story array from its JSON; clips are resolved against the pack. Entries that are not
// objects are logged and skipped. A category past the limits above is refused whole, with
// one line: its state file could not be read back.
std::vector<StoryTrackPtr> storiesFromJson(const Json& json, const Resources* resources,
                                           std::string_view file);
// The same, but null when the catalogue could not be read or was refused whole: the
// category is then empty for the run, and its saved state must be left as it is.
std::optional<std::vector<StoryTrackPtr>> readStories(const Json& json, const Resources* resources,
                                                      std::string_view file);
std::vector<Profile> profilesFromJson(const Json& json);
std::vector<Achievement> achievementsFromJson(const Json& json);
std::vector<Book> booksFromJson(const Json& json);

}  // namespace catalogue
}  // namespace bk
