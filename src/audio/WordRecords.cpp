/*
 * Reads the JSON word lists into records and picks recordings back out of them for a profile. Each
 * public reader gives readList a fill function, which takes the fields through an EntryReader; the
 * reader notes the first problem and readList then leaves that entry out. Recording paths go
 * through RecordingShelf::get, so lists read with the same shelf share one clip per path. The
 * records therefore hold shared clips, and the same clip may turn up under several entries.
 */
#include "audio/WordRecords.h"

#include <limits>

#include "engine/log.h"
#include "engine/platform.h"

namespace bk {

AudioClipPtr nameRecording(const Name& name, NameCase nameCase) {
    switch (nameCase) {
        case NameCase::Nominative: return name.nameNominativeAudioClip;
        case NameCase::Genitive: return name.nameGenitiveAudioClip;
        case NameCase::Dative: return name.nameDativeAudioClip;
    }
    // Reached only for a value outside the three enumerators, which a cast can produce; it reads
    // as an absent recording.
    return nullptr;
}

// Duplicates are kept: if mom and friendName point to the same Name, its clips appear twice, so
// the size is not a count of distinct recordings.
std::vector<AudioClipPtr> ProfileWords::recordings() const {
    std::vector<AudioClipPtr> out;
    auto add = [&out](const AudioClipPtr& clip) {
        if (clip) out.push_back(clip);
    };
    auto addName = [&add](const Name* n) {
        if (!n) return;
        add(n->nameNominativeAudioClip);
        add(n->nameGenitiveAudioClip);
        add(n->nameDativeAudioClip);
    };
    addName(name);
    if (hair) add(hair->hairAudioClip);
    if (thought) add(thought->thoughtAudioClip);
    if (sport) add(sport->sportAudioClip);
    if (toy) add(toy->toyAudioClip);
    if (food) add(food->foodAudioClip);
    addName(mom);
    addName(dad);
    addName(friendName);
    addName(secondFriendName);
    addName(loveInterest);
    if (loveInterestHair) add(loveInterestHair->hairAudioClip);
    if (job) add(job->jobAudioClip);
    if (eyeColor) add(eyeColor->eyeColorAudioClip);
    return out;
}

AudioClipPtr RecordingShelf::get(const Json& path, const std::string& where) {
    if (path.is_null()) return nullptr;
    // The type is tested first because get<std::string> throws on a value that is not a string.
    if (!path.is_string() || path.get<std::string>().empty()) {
        Log::error(where + ": a recording must be a resource path or null, not " + dumpLine(path));
        return nullptr;
    }
    const std::string resource = path.get<std::string>();
    auto found = clips_.find(resource);
    if (found != clips_.end()) return found->second;
    // Named by the resource path: unique, and it says which file a slot holds.
    AudioClipPtr clip = AudioClip::fromResource(resources_, resource, resource);
    // A clip that failed to open is stored as null too, so a bad path is tried and logged once per
    // shelf and later requests for it return null quietly.
    clips_.emplace(resource, clip);
    return clip;
}

namespace {

// One entry's fields, read with a note of the first thing that is wrong.
class EntryReader {
public:
    // Holds references to the entry and the shelf, so it must not outlive the list being read. The
    // where text is only passed on to the shelf for its error lines.
    EntryReader(const Json& entry, RecordingShelf& shelf, std::string where)
        : entry_(entry), shelf_(shelf), where_(std::move(where)) {}

    void integer(const char* key, std::int32_t& out) {
        // The value is compared as 64 bits before it is narrowed: 2147483648, one above the 32-bit
        // maximum, is refused instead of turning negative. A number written as 2.0 is refused as
        // well, since it is not stored as an integer.
        auto it = entry_.find(key);
        if (it == entry_.end() || !it->is_number_integer() ||
            it->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            fail(std::string("no whole-number \"") + key + "\"");
            return;
        }
        out = it->get<std::int32_t>();
    }
    void text(const char* key, std::string& out) {
        auto it = entry_.find(key);
        if (it == entry_.end() || !it->is_string()) {
            fail(std::string("no text \"") + key + "\"");
            return;
        }
        out = it->get<std::string>();
    }
    // A missing key is a fault; null is an absent recording, which is allowed.
    void recording(const char* key, AudioClipPtr& out) {
        auto it = entry_.find(key);
        if (it == entry_.end()) {
            fail(std::string("no \"") + key + "\"");
            return;
        }
        // Sets no problem whatever the shelf returns: an entry whose file cannot be opened stays
        // in the list with a null recording.
        out = shelf_.get(*it, where_);
    }
    const std::string& problem() const { return problem_; }

private:
    // Keeps the first problem only. Reading goes on after it, so an entry that is dropped later
    // may already have put its clips on the shelf.
    void fail(std::string what) {
        if (problem_.empty()) problem_ = std::move(what);
    }
    const Json& entry_;
    RecordingShelf& shelf_;
    std::string where_;
    std::string problem_;
};

// The fill function must report faults through the EntryReader, as its own return value is not
// looked at. Skipped entries leave no gap: of three entries with a bad second one, the third lands
// at index 1, while the log still counts by position in the JSON. Records must therefore be found
// by id, not by index.
template <class T, class Fill>
std::vector<T> readList(const Json& list, RecordingShelf& shelf, const std::string& file, Fill fill) {
    std::vector<T> out;
    if (list.is_null()) return out;  // the reader has already said why
    if (!list.is_array()) {
        Log::error("Word catalogue " + file + " is not a list of entries");
        return out;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = file + " entry " + std::to_string(i);
        if (!list[i].is_object()) {
            Log::error("Word catalogue " + where + " skipped: not an object");
            continue;
        }
        EntryReader in(list[i], shelf, where);
        T record;
        fill(in, record);
        if (!in.problem().empty()) {
            Log::error("Word catalogue " + where + " skipped: " + in.problem());
            continue;
        }
        out.push_back(std::move(record));
    }
    return out;
}

// For records made of an id, a description and one recording. The member pointer says which field
// receives the clip and also lets the compiler deduce T, so callers need not name the type.
template <class T>
std::vector<T> readDescribed(const Json& list, RecordingShelf& shelf, const std::string& file,
                             AudioClipPtr T::*clip, const char* clipKey) {
    return readList<T>(list, shelf, file, [&](EntryReader& in, T& r) {
        in.integer("id", r.id);
        in.text("description", r.description);
        in.recording(clipKey, r.*clip);
    });
}

}  // namespace

// All three recording keys must be present, but each may be null, so a name without a genitive is
// still read.
std::vector<Name> readNames(const Json& list, RecordingShelf& shelf, const std::string& file) {
    return readList<Name>(list, shelf, file, [](EntryReader& in, Name& r) {
        in.integer("id", r.id);
        in.text("name", r.name);
        in.integer("gender", r.gender);
        in.recording("nameNominativeAudioClip", r.nameNominativeAudioClip);
        in.recording("nameGenitiveAudioClip", r.nameGenitiveAudioClip);
        in.recording("nameDativeAudioClip", r.nameDativeAudioClip);
    });
}

std::vector<Hair> readHair(const Json& list, RecordingShelf& shelf, const std::string& file) {
    return readDescribed(list, shelf, file, &Hair::hairAudioClip, "hairAudioClip");
}
std::vector<Thought> readThoughts(const Json& list, RecordingShelf& shelf, const std::string& file) {
    return readDescribed(list, shelf, file, &Thought::thoughtAudioClip, "thoughtAudioClip");
}
std::vector<Sport> readSports(const Json& list, RecordingShelf& shelf, const std::string& file) {
    return readDescribed(list, shelf, file, &Sport::sportAudioClip, "sportAudioClip");
}
std::vector<Toy> readToys(const Json& list, RecordingShelf& shelf, const std::string& file) {
    return readDescribed(list, shelf, file, &Toy::toyAudioClip, "toyAudioClip");
}
std::vector<Food> readFoods(const Json& list, RecordingShelf& shelf, const std::string& file) {
    return readDescribed(list, shelf, file, &Food::foodAudioClip, "foodAudioClip");
}
std::vector<EyeColor> readEyeColors(const Json& list, RecordingShelf& shelf, const std::string& file) {
    return readDescribed(list, shelf, file, &EyeColor::eyeColorAudioClip, "eyeColorAudioClip");
}

// Jobs carry a gender besides the description, so they need their own fill function instead of
// readDescribed.
std::vector<Job> readJobs(const Json& list, RecordingShelf& shelf, const std::string& file) {
    return readList<Job>(list, shelf, file, [](EntryReader& in, Job& r) {
        in.integer("id", r.id);
        in.integer("gender", r.gender);
        in.text("description", r.description);
        in.recording("jobAudioClip", r.jobAudioClip);
    });
}

}  // namespace bk
