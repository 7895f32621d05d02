/*
 * Turns the content pack's parsed JSON into story, profile, achievement and book records. Each
 * kind of list goes through arrayOf, which skips entries that are not objects and hands the rest
 * to a builder; the builder starts from a default record, and take copies the members it finds
 * over it. Stories pass two more gates in readStories, the entry count before building and the
 * title length after it. Failing either gives no list at all, which storiesFromJson turns into an
 * empty one.
 */
#include "model/Catalogue.h"

#include "engine/audio/audio_clip.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace bk::catalogue {

namespace {

// Missing members keep the record's default; a member of the wrong kind is logged.
template <class T>
void take(const Json& object, const char* key, T& out, std::string_view where) {
    // An absent key and an explicit null are treated alike: out keeps the value it came with and
    // nothing is logged.
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    // The standard counts bool as arithmetic, so it is excluded here; otherwise a JSON true would
    // fail the is_number test below and be logged as the wrong kind.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        // Checked before it is converted: a number that does not fit is not wrapped.
        std::string error;
        if (!it->is_number() || !detail::fromJson(*it, out, error))
            Log::error(std::string("Catalogue value of the wrong kind or out of range: ") + std::string(where) + " " + key);
        return;
    }
    // A mismatch throws before the assignment runs, so out stays untouched and the record loses
    // only this one member.
    try {
        out = it->get<T>();
    } catch (const Json::exception&) {
        Log::error(std::string("Catalogue value of the wrong kind: ") + std::string(where) + " " + key);
    }
}

AudioClipPtr clipOf(const Json& object, const char* key, const Resources* resources) {
    auto it = object.find(key);
    // A member that is not a string, or a call without a pack, gives a null clip and no log line;
    // the story is still built.
    if (it == object.end() || !it->is_string() || !resources) return nullptr;
    return AudioClip::fromResource(*resources, it->get<std::string>());
}

// Null for an entry without its id and type: no story can be made of it.
StoryTrackPtr storyFromJson(const Json& j, const Resources* resources, std::string_view file) {
    if (!j.contains("id") || !j.contains("storyType")) {
        Log::warning("Story entry without id and storyType skipped in " + std::string(file));
        return nullptr;
    }
    auto s = std::make_shared<StoryTrack>();
    take(j, "id", s->id, file);
    take(j, "orderId", s->orderId, file);
    take(j, "storyType", s->storyType, file);
    take(j, "storyName", s->storyName, file);
    take(j, "storyImage", s->storyImage, file);
    take(j, "shortComment", s->shortComment, file);
    take(j, "description", s->description, file);
    s->audioClip = clipOf(j, "audioClip", resources);
    take(j, "isStoryHidden", s->isStoryHidden, file);
    take(j, "isNewStory", s->isNewStory, file);
    take(j, "isStoryPersonalized", s->isStoryPersonalized, file);
    take(j, "personalizedStoryIndex", s->personalizedStoryIndex, file);
    take(j, "personalizedGenderType", s->personalizedGenderType, file);
    take(j, "analyticsName", s->analyticsName, file);
    take(j, "isRandomizedPersStory", s->isRandomizedPersStory, file);
    take(j, "forwardToBookStore", s->forwardToBookStore, file);
    take(j, "bookStoreForwardingIndex", s->bookStoreForwardingIndex, file);
    take(j, "isAgeAppropriate", s->isAgeAppropriate, file);
    take(j, "ageMinForListening", s->ageMinForListening, file);
    return s;
}

template <class T, class F>
std::vector<T> arrayOf(const Json& json, std::string_view what, F&& one) {
    std::vector<T> out;
    if (json.is_null()) return out;  // readCatalogue has logged why
    if (!json.is_array()) {
        Log::error("Catalogue is not a list: " + std::string(what));
        return out;
    }
    for (const Json& item : json) {
        if (!item.is_object()) {
            Log::error("Catalogue entry is not an object: " + std::string(what));
            continue;
        }
        if constexpr (std::is_same_v<T, StoryTrackPtr>) {
            // storyFromJson may return null, and dropping it here lets readStories dereference
            // each pointer without a test. The other builders return values, which cannot be null.
            if (auto story = one(item)) out.push_back(std::move(story));
        } else {
            out.push_back(one(item));
        }
    }
    return out;
}

}  // namespace

std::vector<StoryTrackPtr> storiesFromJson(const Json& json, const Resources* resources,
                                           std::string_view file) {
    return readStories(json, resources, file).value_or(std::vector<StoryTrackPtr>{});
}

std::optional<std::vector<StoryTrackPtr>> readStories(const Json& json, const Resources* resources,
                                                      std::string_view file) {
    if (json.is_null()) return std::nullopt;  // readCatalogue has logged why
    if (!json.is_array()) {
        Log::error("Catalogue is not a list: " + std::string(file));
        return std::nullopt;
    }
    // The raw array is counted before anything is built, so entries that would be skipped later
    // count as well: 4096 pass, 4097 are refused.
    if (json.size() > kMaxStoriesPerCategory) {
        Log::error("Catalogue " + std::string(file) + " has " + std::to_string(json.size()) + " stories, more than the " +
                   std::to_string(kMaxStoriesPerCategory) + " a category may have; the category is left empty");
        return std::nullopt;
    }
    auto stories = arrayOf<StoryTrackPtr>(
        json, file, [&](const Json& j) { return storyFromJson(j, resources, file); });
    for (const StoryTrackPtr& s : stories) {
        // size() counts bytes, not letters: 128 letters of two bytes each make 256 and still fit,
        // while one byte more empties the category.
        if (s->storyName.size() > kMaxTitleBytes) {
            Log::error("Catalogue " + std::string(file) + " has a title longer than " + std::to_string(kMaxTitleBytes) +
                       " bytes (story " + std::to_string(s->id) + "); the category is left empty");
            return std::nullopt;
        }
    }
    // A mismatch is only logged and the list is still returned. One skipped entry is enough to
    // cause it: ids 0, 1, 2 without a usable entry 1 leave id 2 at position 1.
    for (std::size_t i = 0; i < stories.size(); ++i) {
        if (stories[i]->id != static_cast<int>(i)) {
            Log::error("Story id differs from its position in " + std::string(file) + ": " +
                       std::to_string(stories[i]->id) + " at " + std::to_string(i));
        }
    }
    return stories;
}

std::vector<Profile> profilesFromJson(const Json& json) {
    return arrayOf<Profile>(json, "profiles", [](const Json& j) {
        Profile p;
        const char* w = "profiles";
        // The field table supplies both the JSON key and the member pointer, so a field added to
        // it is read here without further change. The temporary string lives until take returns,
        // which keeps the c_str pointer valid.
        for (const ProfileField& f : kProfileFields) take(j, std::string(f.name).c_str(), p.*f.member, w);
        return p;
    });
}

std::vector<Achievement> achievementsFromJson(const Json& json) {
    return arrayOf<Achievement>(json, "achievements", [](const Json& j) {
        Achievement a;
        const char* w = "achievements";
        // Read as an int so that take applies its number check, then cast to the enum. An entry
        // without the member keeps None.
        int rule = static_cast<int>(AchievementEnums::None);
        take(j, "id", a.id, w);
        take(j, "description", a.description, w);
        take(j, "itemName", a.itemName, w);
        take(j, "image", a.image, w);
        take(j, "achievemenEnum", rule, w);
        a.achievemenEnum = static_cast<AchievementEnums>(rule);
        take(j, "isUnlockedWithDrop", a.isUnlockedWithDrop, w);
        take(j, "dropsRequiredToUnlock", a.dropsRequiredToUnlock, w);
        return a;
    });
}

std::vector<Book> booksFromJson(const Json& json) {
    // No member is required, unlike in a story: an empty object still gives a book made of
    // defaults.
    return arrayOf<Book>(json, "books", [](const Json& j) {
        Book b;
        const char* w = "books";
        take(j, "id", b.id, w);
        take(j, "title", b.title, w);
        take(j, "image", b.image, w);
        take(j, "displayImages", b.displayImages, w);
        take(j, "description", b.description, w);
        take(j, "numberOfPages", b.numberOfPages, w);
        take(j, "price", b.price, w);
        take(j, "priceWithDiscount", b.priceWithDiscount, w);
        take(j, "discount", b.discount, w);
        take(j, "domesticDeliveryPrice", b.domesticDeliveryPrice, w);
        take(j, "internationalDeliveryPrice", b.internationalDeliveryPrice, w);
        take(j, "pointsNeededToForDiscount", b.pointsNeededToForDiscount, w);
        take(j, "ifOrderMoreThanNumber", b.ifOrderMoreThanNumber, w);
        take(j, "ifOrderMoreThanDiscount", b.ifOrderMoreThanDiscount, w);
        take(j, "isClickedOnOnce", b.isClickedOnOnce, w);
        take(j, "isNewStory", b.isNewStory, w);
        take(j, "isBookPersonalized", b.isBookPersonalized, w);
        take(j, "personalizedGenderType", b.personalizedGenderType, w);
        return b;
    });
}

}  // namespace bk::catalogue
