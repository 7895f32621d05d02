#pragma once
// The recorded words a profile points to. Plain records: the catalogues are owned by
// AudioDataManager, which reads them from the content pack.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/inspect.h"

namespace bk {

class Resources;

struct Name {
    std::int32_t id = 0;
    std::string name;
    std::int32_t gender = 0;  // GenderEnum
    AudioClipPtr nameNominativeAudioClip;
    AudioClipPtr nameGenitiveAudioClip;  // may be absent: that slot then stays silent
    AudioClipPtr nameDativeAudioClip;

    void describe(Inspector& in) {
        in.BK_FIELD(id).BK_FIELD(name).BK_FIELD(gender)
            .BK_FIELD(nameNominativeAudioClip)
            .BK_FIELD(nameGenitiveAudioClip)
            .BK_FIELD(nameDativeAudioClip);
    }
};

struct Hair {
    std::int32_t id = 0;
    std::string description;
    AudioClipPtr hairAudioClip;
    void describe(Inspector& in) {
        in.BK_FIELD(id).BK_FIELD(description).BK_FIELD(hairAudioClip);
    }
};

struct Thought {
    std::int32_t id = 0;
    std::string description;
    AudioClipPtr thoughtAudioClip;
    void describe(Inspector& in) {
        in.BK_FIELD(id).BK_FIELD(description).BK_FIELD(thoughtAudioClip);
    }
};

struct Sport {
    std::int32_t id = 0;
    std::string description;
    AudioClipPtr sportAudioClip;
    void describe(Inspector& in) {
        in.BK_FIELD(id).BK_FIELD(description).BK_FIELD(sportAudioClip);
    }
};

struct Toy {
    std::int32_t id = 0;
    std::string description;
    AudioClipPtr toyAudioClip;
    void describe(Inspector& in) {
        in.BK_FIELD(id).BK_FIELD(description).BK_FIELD(toyAudioClip);
    }
};

struct Food {
    std::int32_t id = 0;
    std::string description;
    AudioClipPtr foodAudioClip;
    void describe(Inspector& in) {
        in.BK_FIELD(id).BK_FIELD(description).BK_FIELD(foodAudioClip);
    }
};

struct Job {
    std::int32_t id = 0;
    std::int32_t gender = 0;  // of the job word: liječnica 1, vatrogasac 0
    std::string description;
    AudioClipPtr jobAudioClip;
    void describe(Inspector& in) {
        in.BK_FIELD(id).BK_FIELD(gender).BK_FIELD(description)
            .BK_FIELD(jobAudioClip);
    }
};

struct EyeColor {
    std::int32_t id = 0;
    std::string description;
    AudioClipPtr eyeColorAudioClip;
    void describe(Inspector& in) {
        in.BK_FIELD(id).BK_FIELD(description).BK_FIELD(eyeColorAudioClip);
    }
};

// The grammatical case of a name recording.
enum class NameCase { Nominative, Genitive, Dative };

AudioClipPtr nameRecording(const Name& name, NameCase nameCase);

// The fourteen entries one profile points to, in profile order; null where an id has no entry.
struct ProfileWords {
    Name* name = nullptr;
    Hair* hair = nullptr;
    Thought* thought = nullptr;
    Sport* sport = nullptr;
    Toy* toy = nullptr;
    Food* food = nullptr;
    Name* mom = nullptr;
    Name* dad = nullptr;
    Name* friendName = nullptr;
    Name* secondFriendName = nullptr;
    Name* loveInterest = nullptr;
    Hair* loveInterestHair = nullptr;
    Job* job = nullptr;
    EyeColor* eyeColor = nullptr;

    // Every recording of the fourteen entries in profile order (three per name); absent
    // entries and recordings are left out.
    std::vector<AudioClipPtr> recordings() const;
};

// Opens the pack's recordings by resource path, one clip per path, so a recording that
// several places name is loaded and released as one.
class RecordingShelf {
public:
    explicit RecordingShelf(const Resources& resources) : resources_(resources) {}
    // Null for a JSON null; null with an error line when the file is missing or unreadable.
    AudioClipPtr get(const Json& path, const std::string& where);

private:
    const Resources& resources_;
    std::map<std::string, AudioClipPtr> clips_;
};

// Reading the built word catalogues (pack/catalogue/words/<kind>.json). Entries that are
// not records of the expected shape are skipped with an error line naming the file.
std::vector<Name> readNames(const Json& list, RecordingShelf& shelf, const std::string& file);
std::vector<Hair> readHair(const Json& list, RecordingShelf& shelf, const std::string& file);
std::vector<Thought> readThoughts(const Json& list, RecordingShelf& shelf, const std::string& file);
std::vector<Sport> readSports(const Json& list, RecordingShelf& shelf, const std::string& file);
std::vector<Toy> readToys(const Json& list, RecordingShelf& shelf, const std::string& file);
std::vector<Food> readFoods(const Json& list, RecordingShelf& shelf, const std::string& file);
std::vector<Job> readJobs(const Json& list, RecordingShelf& shelf, const std::string& file);
std::vector<EyeColor> readEyeColors(const Json& list, RecordingShelf& shelf, const std::string& file);

}  // namespace bk
