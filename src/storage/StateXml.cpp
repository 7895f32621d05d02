/*
 * Turns story state, profiles and favourites into the shared XML text and back; opening and
 * writing the files is left to the caller. Writers give document() a callback that appends one
 * record's elements. Readers go through parse() for the limits and the root, then forEachRecord()
 * hands them the records. Damage weighs differently by kind: a story record keeps its position
 * whatever it lacks, one bad number rejects the whole profiles text, and a bad favourite is
 * dropped alone.
 */
#include "storage/StateXml.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cstring>
#include <set>
#include <tuple>
#include <pugixml.hpp>

#include "engine/bounded_input.h"
#include "engine/log.h"
#include "records/Enums.h"

namespace bk::statexml {

namespace {

constexpr std::string_view kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<data-set xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
constexpr std::string_view kTail = "</data-set>\n";

// Appends the text as it stands: a value that may hold markup characters must go through escape()
// first, as the story names do.
void element(std::string& out, std::string_view name, std::string_view text) {
    out += "    <";
    out += name;
    out += '>';
    out += text;
    out += "</";
    out += name;
    out += ">\n";
}

void element(std::string& out, std::string_view name, int value) {
    element(out, name, std::to_string(value));
}

void element(std::string& out, std::string_view name, bool value) {
    // The explicit string_view picks the text overload. A bare literal would convert to bool
    // first, and this function would call itself without end.
    element(out, name, value ? std::string_view("True") : std::string_view("False"));
}

// Frames whatever `record` appends for each item. `bytesPerRecord` only sizes the reservation, so
// a low guess costs a reallocation and no data. No items still gives head and tail, a text that
// reads back as zero records.
template <class T, class F>
std::string document(const std::vector<T>& items, std::size_t bytesPerRecord, F&& record) {
    std::string out;
    out.reserve(kHead.size() + kTail.size() + items.size() * bytesPerRecord);
    out += kHead;
    for (const auto& item : items) {
        out += "  <record>\n";
        record(out, item);
        out += "  </record>\n";
    }
    out += kTail;
    return out;
}

std::string_view trim(std::string_view s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char can hold for bytes
        // above 127.
        unsigned char x = a[i], y = b[i];
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

// Deepest element nesting below `root`, walked without recursion; stops past `limit`.
int nestingDepth(pugi::xml_node root, int limit) {
    // Depth 0 is a child of `root`, and text nodes count as a level. In an ordinary file data-set
    // is 0, record 1, a value element 2 and its text 3, so the result is 3.
    int depth = 0, deepest = 0;
    pugi::xml_node node = root.first_child();
    while (node) {
        if (node.first_child()) {
            node = node.first_child();
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
            continue;
        }
        // Climbs to the nearest ancestor with a next sibling, giving back one level per step.
        // Stopping at `root` keeps the walk inside the subtree.
        while (node && !node.next_sibling() && node != root) {
            node = node.parent();
            --depth;
        }
        if (!node || node == root) break;
        node = node.next_sibling();
    }
    return deepest;
}

// Parses the text and checks the root and the limits; the records are the `record`
// elements anywhere.
bool parse(pugi::xml_document& doc, std::string_view text, std::string& error) {
    if (text.size() > kStateFileLimits.maxBytes) {
        error = "larger than " + std::to_string(kStateFileLimits.maxBytes) + " bytes";
        return false;
    }
    pugi::xml_parse_result result;
    try {
        result = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    } catch (const std::exception& e) {
        error = std::string("cannot be parsed (") + e.what() + ")";
        return false;
    }
    if (!result) {
        error = std::string("not well-formed XML (") + result.description() + " at byte " +
                std::to_string(result.offset) + ")";
        return false;
    }
    if (nestingDepth(doc, kStateFileLimits.maxDepth) > kStateFileLimits.maxDepth) {
        error = "nested deeper than " + std::to_string(kStateFileLimits.maxDepth) + " levels";
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "data-set") != 0) {
        error = std::string("root element is <") + root.name() + ">, not <data-set>";
        return false;
    }
    return true;
}

// Every `record` element in document order, wherever it stands (depth already bounded).
template <class F>
void forEachRecord(pugi::xml_node root, F&& visit) {
    pugi::xml_node node = root.first_child();
    while (node) {
        // The walk goes on into a visited record, so a record nested in another is visited too,
        // after the outer one.
        if (node.type() == pugi::node_element && std::strcmp(node.name(), "record") == 0) visit(node);
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling() && node != root) node = node.parent();
        if (!node || node == root) break;
        node = node.next_sibling();
    }
}

void skip(std::vector<std::string>* skipped, const std::string& why) {
    Log::warning(why);
    if (skipped) skipped->push_back(why);
}

}  // namespace

// Blanks around the word and its case do not matter: " TRUE " is true. Other text, such as "1" or
// an empty string, gives nullopt.
std::optional<bool> parseBool(std::string_view text) {
    std::string_view t = trim(text);
    if (equalsNoCase(t, "true")) return true;
    if (equalsNoCase(t, "false")) return false;
    return std::nullopt;
}

// Takes the whole trimmed text or nothing: " +42 " is 42, while "12x", empty text and 2147483648,
// one past the 32-bit range, give nullopt.
std::optional<int> parseInt(std::string_view text) {
    std::string_view t = trim(text);
    // from_chars takes a minus sign but no plus sign.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

// One pass over the input, so the ampersand of an inserted entity is not escaped again. Quotes
// stay as they are, which element content allows but an attribute value would not.
std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// Records carry no index: the order of `stories` is what reading goes by, and the written name is
// not read back. `withFavorite` must be the same for writing and reading a file, or the favourite
// flag is not carried over.
std::string writeStoryState(const std::vector<StoryTrackPtr>& stories, bool withFavorite) {
    return document(stories, 160, [withFavorite](std::string& out, const StoryTrackPtr& s) {
        element(out, "StoryTrackName", escape(s->storyName));
        if (withFavorite) element(out, "IsStoryFavorited", s->isStoryFavorited);
        element(out, "TimeListened", s->timeStoryListened);
        element(out, "isClickedOnOnce", s->isClickedOnOnce);
    });
}

std::optional<std::vector<StoryStateRecord>> readStoryState(std::string_view text,
                                                            bool withFavorite,
                                                            std::string& error,
                                                            std::vector<std::string>* skipped) {
    pugi::xml_document doc;
    if (!parse(doc, text, error)) return std::nullopt;
    std::vector<StoryStateRecord> records;
    forEachRecord(doc, [&](pugi::xml_node record) {
        StoryStateRecord r;
        bool known = false;
        auto note = [&](pugi::xml_node child) {
            skip(skipped, "Story state record " + std::to_string(records.size()) + ": <" + child.name() +
                              "> holds \"" + std::string(trim(child.text().get())).substr(0, 40) +
                              "\", not a value it can take; that value is kept");
        };
        // If an element occurs twice, the later one decides, and a bad later value clears a good
        // earlier one.
        for (pugi::xml_node child : record.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view name = child.name();
            if (withFavorite && name == "IsStoryFavorited") {
                // The assignment leaves the field unset when the text is no boolean, so
                // applyStoryState keeps the story's own value.
                if (!(r.isStoryFavorited = parseBool(child.text().get()))) note(child);
            } else if (name == "TimeListened") {
                if (!(r.timeStoryListened = parseInt(child.text().get()))) note(child);
            } else if (name == "isClickedOnOnce") {
                if (!(r.isClickedOnOnce = parseBool(child.text().get()))) note(child);
            }
            // The element's presence counts, not its value: a record with an unusable TimeListened
            // is still a story's state.
            known = known || name == "TimeListened" || name == "isClickedOnOnce";
        }
        // Every version wrote both; a record without either is not a story's state. It still
        // holds its position, so the records after it stay with their stories.
        if (!known) skip(skipped, "Story state record " + std::to_string(records.size()) + " has no TimeListened or isClickedOnOnce; skipped");
        records.push_back(r);
    });
    return records;
}

// Pairing is by index alone, so both lists must be in the order the file was written in. A null
// story uses up its record, and the pairs after it stay matched.
void applyStoryState(const std::vector<StoryStateRecord>& records,
                     std::vector<StoryTrackPtr>& stories) {
    std::size_t n = std::min(records.size(), stories.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!stories[i]) continue;
        const StoryStateRecord& r = records[i];
        if (r.isStoryFavorited) stories[i]->isStoryFavorited = *r.isStoryFavorited;
        if (r.timeStoryListened) stories[i]->timeStoryListened = *r.timeStoryListened;
        if (r.isClickedOnOnce) stories[i]->isClickedOnOnce = *r.isClickedOnOnce;
    }
}

namespace {

// A value that is not a number keeps the field at 0 and makes the file unreadable: the
// caller keeps its profiles rather than take a list with a damaged record.
bool readIntChild(pugi::xml_node child, std::int32_t& out, std::string& error) {
    auto v = parseInt(child.text().get());
    if (!v) {
        error = std::string("value of <") + child.name() + "> is not a 32-bit whole number";
        return false;
    }
    out = *v;
    return true;
}

}  // namespace

// Elements follow the order of kProfileFields, the same table readProfiles looks names up in, so a
// field added there is both written and read.
std::string writeProfiles(const std::vector<Profile>& profiles) {
    return document(profiles, 480, [](std::string& out, const Profile& p) {
        for (const ProfileField& e : kProfileFields) element(out, e.xmlElement, p.*(e.member));
    });
}

// A child's gender and name identify a profile; a record without them is no profile (and
// must not become an all-zero one). Other missing elements are 0, as older files lack some.
std::optional<std::vector<Profile>> readProfiles(std::string_view text, std::string& error,
                                                 std::vector<std::string>* skipped) {
    pugi::xml_document doc;
    if (!parse(doc, text, error)) return std::nullopt;
    std::vector<Profile> profiles;
    bool ok = true;
    std::size_t index = 0;
    forEachRecord(doc, [&](pugi::xml_node record) {
        Profile p;
        bool hasGender = false, hasName = false;
        for (pugi::xml_node child : record.children()) {
            if (child.type() != pugi::node_element) continue;
            for (const ProfileField& e : kProfileFields) {
                if (e.xmlElement != child.name()) continue;
                // The child is read before `ok` is tested, so later values are still checked after
                // a failure; `error` then names the last bad one.
                ok = readIntChild(child, p.*(e.member), error) && ok;
                hasGender = hasGender || e.member == &Profile::genderType;
                hasName = hasName || e.member == &Profile::nameIndex;
            }
        }
        // A skipped record leaves no gap in the result: of records 0, 1 and 2 with 1 skipped,
        // record 2 becomes profile 1.
        if (hasGender && hasName) profiles.push_back(p);
        else skip(skipped, "Profile record " + std::to_string(index) + " skipped: it has no GenderType and NameIndex");
        ++index;
    });
    if (!ok) return std::nullopt;
    return profiles;
}

std::string writeFavorites(const std::vector<StoryTrackPtr>& entries) {
    // Own recordings are favourites too, but their hearts live in their own index.
    std::vector<StoryTrackPtr> favorites;
    // Filtering comes before document(), which would otherwise frame an empty record for each
    // entry left out. It also drops null entries, which the callback could not dereference.
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(favorites),
                 [](const StoryTrackPtr& s) { return s && s->storyType != TrackType::OwnRecording; });
    return document(favorites, 160, [](std::string& out, const StoryTrackPtr& s) {
        element(out, "StoryTrackName", escape(s->storyName));
        element(out, "StoryId", s->id);
        element(out, "StoryType", s->storyType);
        element(out, "PersonalizedProfileIndex", s->personalizedProfileIndex);
    });
}

// A favourite is its story's id and type; a record without both is skipped, and a record
// that repeats an earlier one loads once.
std::optional<std::vector<FavoriteList>> readFavorites(std::string_view text, std::string& error,
                                                       std::vector<std::string>* skipped) {
    pugi::xml_document doc;
    if (!parse(doc, text, error)) return std::nullopt;
    std::vector<FavoriteList> records;
    // The key includes the profile: 3/1/0 and 3/1/1 (id, type, profile) are two favourites, while
    // a second 3/1/0 is a repeat.
    std::set<std::tuple<int, int, int>> seen;
    std::size_t index = 0, repeats = 0;
    forEachRecord(doc, [&](pugi::xml_node record) {
        FavoriteList f;
        bool ok = true, hasId = false, hasType = false;
        std::string why;
        for (pugi::xml_node child : record.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view name = child.name();
            if (name == "StoryId") {
                ok = readIntChild(child, f.storyId, why) && ok;
                hasId = true;
            } else if (name == "StoryType") {
                ok = readIntChild(child, f.storyType, why) && ok;
                hasType = true;
            } else if (name == "PersonalizedProfileIndex") {
                ok = readIntChild(child, f.profileId, why) && ok;
            }
        }
        if (ok && !(hasId && hasType)) {
            ok = false;
            why = "it has no StoryId and StoryType";
        }
        // One damaged record costs that favourite only, not the whole list.
        if (!ok) skip(skipped, "Favorite record " + std::to_string(index) + " skipped: " + why);
        else if (!seen.insert({f.storyId, f.storyType, f.profileId}).second) ++repeats;
        else records.push_back(f);
        ++index;
    });
    // Repeats are logged but not added to `skipped`, since they lose nothing; alone they do not
    // make the caller copy the file.
    if (repeats > 0) Log::warning("Favorites file repeats " + std::to_string(repeats) + " records; each loads once");
    return records;
}

}  // namespace bk::statexml
