/*
 * Joins two sets of stores in memory and touches no file: the result is the new text of each store
 * the backup has. mergeStores() joins the children first, because favourites, positions and
 * history refer to a child by its place in the list, and the backup's numbers must be turned into
 * the ones used here. Where both sides have a store, both are parsed and combined and the store is
 * written anew. A store the backup lacks is left out of the result, and a side found unreadable
 * ends the whole merge.
 */
#include "storage/BackupMerge.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <tuple>

#include "records/Enums.h"
#include "records/StoryTrack.h"
#include "storage/AchievementFile.h"
#include "storage/ListeningHistoryFile.h"
#include "storage/RecordingIndexFile.h"
#include "storage/StateXml.h"
#include "storage/StoryPositionFile.h"
#include "engine/platform.h"

namespace bk {

namespace {

std::string unreadable(const std::string& name) {
    std::string why = "Kopiju nije moguće spojiti: datoteka ";
    why += name;
    why += " nije čitljiva.";
    return why;
}

const std::string* find(const StoreFiles& files, const std::string& name) {
    auto it = files.find(name);
    return it == files.end() ? nullptr : &it->second;
}

// The child of the backup at each position, as a position here (new children appended).
std::vector<int> joinProfiles(std::vector<Profile>& here, const std::vector<Profile>& backup) {
    std::vector<int> map;
    // Marks the children here that a backup child has already been matched with, so two children
    // with the same name and gender pair up one to one. With one such child here and two in the
    // backup, the first maps to 0 and the second is appended as 1.
    std::vector<bool> taken(here.size(), false);
    for (const Profile& p : backup) {
        int found = -1;
        for (std::size_t i = 0; i < taken.size() && found < 0; ++i)
            if (!taken[i] && here[i].nameIndex == p.nameIndex && here[i].genderType == p.genderType) found = int(i);
        if (found < 0) {
            // Existing children keep their places, since records here refer to them by position;
            // appending keeps those numbers valid. `taken` grows with the list so the indexes stay
            // in step.
            here.push_back(p);
            taken.push_back(true);
            found = int(here.size() - 1);
        }
        taken[std::size_t(found)] = true;
        map.push_back(found);
    }
    return map;
}

// A number outside the backup's list, such as a negative one, passes through unchanged; so does
// every number when the backup has no children's list and the map is empty.
int mapped(const std::vector<int>& map, int child) {
    return child >= 0 && std::size_t(child) < map.size() ? map[std::size_t(child)] : child;
}

// Story names of a state or favourites file, record by record.
std::vector<std::string> recordNames(const std::string& text) {
    std::vector<std::string> names;
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return names;
    // A record without a name still adds an empty string, so that a name's index stays equal to
    // its record's index in the parsed list.
    for (pugi::xml_node r : doc.document_element().children("record"))
        names.emplace_back(r.child("StoryTrackName").text().get());
    return names;
}

struct StateFile {
    std::string name;
    bool withFavorite;
};

// Records are matched by place: the i-th record of one side is taken as the same story as the i-th
// of the other. The larger listening time wins, so 120 and 300 give 300, and a flag set on either
// side stays set.
bool mergeStoryState(const StateFile& f, const StoreFiles& here, const StoreFiles& backup, StoreFiles& out,
                     std::string& error) {
    const std::string* h = find(here, f.name);
    const std::string* b = find(backup, f.name);
    if (!b) return true;
    if (!h) {
        out[f.name] = *b;
        return true;
    }
    std::string why;
    auto hr = statexml::readStoryState(*h, f.withFavorite, why);
    auto br = statexml::readStoryState(*b, f.withFavorite, why);
    if (!hr || !br) {
        error = unreadable(f.name);
        return false;
    }
    // The longer side can name the stories the shorter one does not reach; on a tie this device's
    // text is used.
    std::vector<std::string> names = recordNames(hr->size() >= br->size() ? *h : *b);
    std::vector<StoryTrackPtr> stories;
    for (std::size_t i = 0; i < std::max(hr->size(), br->size()); ++i) {
        auto s = std::make_shared<StoryTrack>();
        if (i < names.size()) s->storyName = names[i];
        for (const auto* side : {&*hr, &*br}) {
            if (i >= side->size()) continue;
            const auto& r = (*side)[i];
            // A field absent from a record counts as false or 0, so it cannot lower what the other
            // side has.
            s->isStoryFavorited = s->isStoryFavorited || r.isStoryFavorited.value_or(false);
            s->timeStoryListened = std::max(s->timeStoryListened, r.timeStoryListened.value_or(0));
            s->isClickedOnOnce = s->isClickedOnOnce || r.isClickedOnOnce.value_or(false);
        }
        stories.push_back(std::move(s));
    }
    out[f.name] = statexml::writeStoryState(stories, f.withFavorite);
    return true;
}

bool mergeFavorites(const StoreFiles& here, const StoreFiles& backup, const std::vector<int>& children,
                    StoreFiles& out, std::string& error) {
    const std::string name = std::string(statexml::kFavoritesFile.substr(1));
    const std::string* b = find(backup, name);
    if (!b) return true;
    const std::string empty;
    const std::string& h = find(here, name) ? *find(here, name) : empty;
    std::string why;
    auto hr = h.empty() ? std::optional<std::vector<FavoriteList>>(std::vector<FavoriteList>{})
                        : statexml::readFavorites(h, why);
    auto br = statexml::readFavorites(*b, why);
    if (!hr || !br) {
        error = unreadable(name);
        return false;
    }
    std::vector<StoryTrackPtr> joined;
    // Story id, story type and child; the child is 0 unless the story is personalised, so a
    // favourite of a shared story is the same one whichever child it was saved under.
    std::set<std::tuple<int, int, int>> seen;
    auto add = [&](const std::vector<FavoriteList>& records, const std::string& text, bool fromBackup) {
        std::vector<std::string> names = recordNames(text);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const FavoriteList& f = records[i];
            // Only a personalised story is a child's own; any other is one favourite for all.
            bool own = f.storyType == TrackType::Personalized;
            // Records from here already use this device's numbers; only the backup's need turning,
            // and only where the child matters.
            int child = fromBackup && own ? mapped(children, f.profileId) : f.profileId;
            if (!seen.insert({f.storyId, f.storyType, own ? child : 0}).second) continue;
            auto s = std::make_shared<StoryTrack>();
            s->id = f.storyId;
            s->storyType = f.storyType;
            s->personalizedProfileIndex = child;
            if (i < names.size()) s->storyName = names[i];
            joined.push_back(std::move(s));
        }
    };
    // This device goes first: on a duplicate the first record is the one kept, with its name, and
    // the order here is unchanged.
    add(*hr, h, false);
    add(*br, *b, true);
    out[name] = statexml::writeFavorites(joined);
    return true;
}

// Gives an empty Result for a store that is absent or parsed as Missing, and no value only for a
// Bad one, so callers can tell "nothing yet" from "unreadable".
template <class Read>
std::optional<typename std::invoke_result_t<Read, const Json&>> readJsonStore(const std::string* bytes, int version,
                                                                               Read read) {
    using Result = std::invoke_result_t<Read, const Json&>;
    if (!bytes) return Result{};
    JsonStoreText t = parseJsonStore(*bytes, version);
    if (t.kind == JsonStoreText::Kind::Bad) return std::nullopt;
    if (t.kind == JsonStoreText::Kind::Missing) return Result{};
    return read(t.body);
}

bool mergePositions(const StoreFiles& here, const StoreFiles& backup, const std::vector<int>& children,
                    StoreFiles& out, std::string& error) {
    const std::string name = std::string(StoryPositionFile::kName.substr(1));
    if (!find(backup, name)) return true;
    auto h = readJsonStore(find(here, name), StoryPositionFile::kVersion, readStoryPositions);
    auto b = readJsonStore(find(backup, name), StoryPositionFile::kVersion, readStoryPositions);
    if (!h || !b) {
        error = unreadable(name);
        return false;
    }
    // A story this device has a place in keeps it: it is the newer one here.
    std::vector<StoryPosition> joined = h->positions;
    for (StoryPosition p : b->positions) {
        // The child must be turned before the comparison, or a place of backup child 0 would be
        // checked against whoever is child 0 here.
        p.child = mapped(children, p.child);
        bool known = std::any_of(joined.begin(), joined.end(),
                                 [&](const StoryPosition& q) { return q.sameStory(p.child, p.storyType, p.storyId); });
        if (!known) joined.push_back(p);
    }
    out[name] = serializeStoryPositions(joined);
    return true;
}

// Figures are combined by the larger value: 600 seconds here and 900 in the backup give 900, not
// 1500. That also makes joining the same day again change nothing. A story listened to on only one
// side keeps its count.
void joinDay(ListeningDay& into, const ListeningDay& day) {
    into.seconds = std::max(into.seconds, day.seconds);
    for (const StoryListens& l : day.listens) {
        auto same = std::find_if(into.listens.begin(), into.listens.end(), [&](const StoryListens& m) {
            return m.storyType == l.storyType && m.storyId == l.storyId;
        });
        if (same == into.listens.end()) into.listens.push_back(l);
        else same->count = std::max(same->count, l.count);
    }
}

bool mergeHistory(const StoreFiles& here, const StoreFiles& backup, const std::vector<int>& children, StoreFiles& out,
                  std::string& error) {
    const std::string name = std::string(ListeningHistoryFile::kName.substr(1));
    if (!find(backup, name)) return true;
    auto h = readJsonStore(find(here, name), ListeningHistoryFile::kVersion, readListeningDays);
    auto b = readJsonStore(find(backup, name), ListeningHistoryFile::kVersion, readListeningDays);
    if (!h || !b) {
        error = unreadable(name);
        return false;
    }
    // The same child's same day on both sides is the same listening seen twice (a backup of
    // this device), so the larger figures are kept rather than added.
    std::vector<ListeningDay> joined = h->days;
    for (ListeningDay d : b->days) {
        d.child = mapped(children, d.child);
        auto same = std::find_if(joined.begin(), joined.end(),
                                 [&](const ListeningDay& e) { return e.child == d.child && e.day == d.day; });
        if (same == joined.end()) joined.push_back(std::move(d));
        else joinDay(*same, d);
    }
    // Days appended from the backup may be older than the ones here; sorting by day, then child,
    // gives the file one fixed order.
    std::sort(joined.begin(), joined.end(),
              [](const ListeningDay& a, const ListeningDay& b) { return std::tie(a.day, a.child) < std::tie(b.day, b.child); });
    out[name] = serializeListeningDays(joined);
    return true;
}

bool mergeAchievements(const StoreFiles& here, const StoreFiles& backup, StoreFiles& out, std::string& error) {
    const std::string name = std::string(AchievementFile::kName.substr(1));
    const std::string* b = find(backup, name);
    if (!b) return true;
    AchievementText h = parseAchievementText(find(here, name) ? *find(here, name) : std::string());
    AchievementText t = parseAchievementText(*b);
    if (h.kind == AchievementText::Kind::Bad || t.kind == AchievementText::Kind::Bad) {
        error = unreadable(name);
        return false;
    }
    AchievementData joined = h.data;
    // Each flag is reached through a member pointer, so an achievement missing from
    // achievementFlagsInFileOrder() would keep only this device's value.
    for (const AchievementFlag& f : achievementFlagsInFileOrder())
        joined.*(f.member) = joined.*(f.member) || t.data.*(f.member);
    if (joined.latestAchivementUnlocked == AchievementEnums::None)
        joined.latestAchivementUnlocked = t.data.latestAchivementUnlocked;
    out[name] = serializeAchievementData(joined);
    return true;
}

bool mergePreferences(const StoreFiles& here, const StoreFiles& backup, StoreFiles& out, std::string& error) {
    const std::string name = "preferences.json";
    const std::string* b = find(backup, name);
    if (!b) return true;
    bool dropped = false;
    std::string why;
    auto h = find(here, name) ? PreferenceStore::parseValues(*find(here, name), dropped, why)
                              : std::optional<std::map<std::string, std::int32_t>>(std::map<std::string, std::int32_t>{});
    auto t = PreferenceStore::parseValues(*b, dropped, why);
    if (!h || !t) {
        error = unreadable(name);
        return false;
    }
    // This device's settings stay; the drops keep the larger count.
    std::map<std::string, std::int32_t> joined = *h;
    for (const auto& [key, value] : *t) {
        // emplace() leaves an existing key alone, which is how a setting here survives; only
        // "points" is then raised. With 40 here and 55 in the backup the result is 55.
        auto [it, added] = joined.emplace(key, value);
        if (!added && key == "points") it->second = std::max(it->second, value);
    }
    Json j = Json::object();
    for (const auto& [k, v] : joined) j[k] = v;
    out[name] = j.dump(1, '\t') + "\n";
    return true;
}

bool mergeRecordings(const StoreFiles& here, const StoreFiles& backup,
                     const std::map<std::string, std::string>& hereSums,
                     const std::map<std::string, std::string>& backupSums, MergedStores& merged, std::string& error) {
    const std::string name = "recordings/index.json";
    const std::string* b = find(backup, name);
    if (!b) return true;
    std::string why;
    auto h = find(here, name) ? recordingindex::parse(*find(here, name), why)
                              : std::optional<recordingindex::Parsed>(recordingindex::Parsed{});
    auto t = recordingindex::parse(*b, why);
    if (!h || !t) {
        error = unreadable(name);
        return false;
    }
    std::vector<OwnRecording> joined = h->recordings;
    // `used` holds ids that may not be given out again, both those in the index and those of audio
    // files; `known` holds the sums of the audio already here.
    std::set<std::string> used, known;
    for (const auto& r : joined) used.insert(r.id);
    for (const auto& [id, sum] : hereSums) {
        used.insert(id);
        known.insert(sum);
    }
    int next = 1;
    for (OwnRecording r : t->recordings) {
        auto theirs = backupSums.find(r.id);
        if (theirs == backupSums.end()) continue;  // named, but its audio is not in the backup
        // insert() also records the sum, so a second entry in the backup with the same audio is
        // dropped as well.
        if (!known.insert(theirs->second).second) continue;  // the same recording, whatever its id here
        // The id is kept if it is free. If "r1" is taken here by other audio, the loop tries "r1",
        // then "r2"; `next` runs on across recordings, so the search does not start over for each.
        std::string id = r.id;
        while (used.count(id)) id = "r" + std::to_string(next++);
        used.insert(id);
        // Only recordings that get this far are in the map, so the audio to copy is exactly what
        // the index gained.
        merged.recordingIds[r.id] = id;
        r.id = id;
        joined.push_back(std::move(r));
    }
    merged.files[name] = recordingindex::serialize(joined);
    return true;
}

}  // namespace

// Both sum maps go from a recording's id to the SHA-256 sum of its audio. A failure at any step
// returns null, and what earlier steps joined is dropped with `merged`.
std::optional<MergedStores> mergeStores(const StoreFiles& here, const StoreFiles& backup,
                                        const std::map<std::string, std::string>& hereRecordingSums,
                                        const std::map<std::string, std::string>& backupRecordingSums,
                                        std::string& error) {
    MergedStores merged;
    const std::string profilesName = std::string(statexml::kProfilesFile.substr(1));
    std::vector<int> children;
    if (const std::string* b = find(backup, profilesName)) {
        std::string why;
        auto h = find(here, profilesName) ? statexml::readProfiles(*find(here, profilesName), why)
                                          : std::optional<std::vector<Profile>>(std::vector<Profile>{});
        auto t = statexml::readProfiles(*b, why);
        if (!h || !t) {
            error = unreadable(profilesName);
            return std::nullopt;
        }
        // Adds the backup's new children to the list in `h`, so it must run before
        // writeProfiles().
        children = joinProfiles(*h, *t);
        merged.files[profilesName] = statexml::writeProfiles(*h);
    }
    // The personalised stories' file keeps no hearts of its own.
    const StateFile stateFiles[] = {
        {"classicStoriesXml.xml", true},      {"worldStoriesXml.xml", true}, {"originalStoriesXml.xml", true},
        {"youngestStoriesXml.xml", true},     {"personalizedStoriesXml.xml", false},
        {"bibleStoriesXml.xml", true},        {"greekStoriesXml.xml", true},
    };
    for (const StateFile& f : stateFiles)
        if (!mergeStoryState(f, here, backup, merged.files, error)) return std::nullopt;
    if (!mergeFavorites(here, backup, children, merged.files, error) ||
        !mergePositions(here, backup, children, merged.files, error) ||
        !mergeHistory(here, backup, children, merged.files, error) ||
        !mergeAchievements(here, backup, merged.files, error) || !mergePreferences(here, backup, merged.files, error) ||
        !mergeRecordings(here, backup, hereRecordingSums, backupRecordingSums, merged, error))
        return std::nullopt;
    return merged;
}

}  // namespace bk
