#pragma once
// Reads the configured content of the central state from the content pack's catalogue.

#include <string_view>
#include <vector>

#include "engine/inspect.h"
#include "records/Achievement.h"
#include "records/Book.h"
#include "records/Profile.h"
#include "records/StoryTrack.h"

namespace bk {

class Resources;

namespace catalogue {

// One story array from its JSON; clips are resolved against the pack. Entries that are not
// objects are logged and skipped.
std::vector<StoryTrackPtr> storiesFromJson(const Json& json, const Resources* resources,
                                           std::string_view file);
std::vector<Profile> profilesFromJson(const Json& json);
std::vector<Achievement> achievementsFromJson(const Json& json);
std::vector<Book> booksFromJson(const Json& json);

}  // namespace catalogue
}  // namespace bk
