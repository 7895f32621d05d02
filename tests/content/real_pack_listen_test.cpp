// The app over the real content pack: the initial child's personalised story is opened the
// way the main screen opens it, played to its end through the mixer (pulled here as the
// sound device would pull it), and counted as a listen. What came out of the mixer must be
// the script in order with the child's words in their slots, sample for sample, each word
// exactly the recording the catalogue names for it at the gain its slot gives.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "audio/CombineAudioClips.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "player/player_rig.h"

namespace bk {
namespace {

using test::PlayerRig;

const std::filesystem::path kPack = BAJKOLIN_PACK;

// Lets the test take the mixer's output in place of a sound device, and gives it back.
struct CapturedOutput {
    CapturedOutput() { Mixer::instance().setDeviceDriven(true); }
    ~CapturedOutput() { Mixer::instance().setDeviceDriven(false); }
    void pull(std::size_t frames) {
        std::vector<float> out(frames);
        Mixer::instance().awaitDecoded(std::int64_t(frames));
        Mixer::instance().mix(out);
        samples.insert(samples.end(), out.begin(), out.end());
    }
    std::vector<float> samples;
};

// The catalogue record with this "id" (eye colours are not stored by position).
const Json* recordWithId(const Json& list, int id) {
    for (const auto& r : list) {
        if (r.value("id", -1) == id) return &r;
    }
    return nullptr;
}

// The recording a slot code names for a profile, read from the pack's own catalogues
// ("" when the word has no recording in that case: its slot stays silent).
std::string wordPath(const Resources& pack, const Profile& p, const std::string& code) {
    static const std::map<std::string, std::int32_t Profile::*> people{
        {"C", &Profile::nameIndex},  {"Mom", &Profile::momIndex},
        {"Dad", &Profile::dadIndex}, {"F1", &Profile::friendNameIndex},
        {"F2", &Profile::secondFriendNameIndex}, {"L", &Profile::loveInterestIndex}};
    static const std::map<char, std::string> cases{
        {'N', "nameNominativeAudioClip"}, {'G', "nameGenitiveAudioClip"}, {'D', "nameDativeAudioClip"}};
    struct Kind {
        const char* file;
        const char* field;
        std::int32_t Profile::*index;
    };
    static const std::map<std::string, Kind> kinds{
        {"Hair", {"hair", "hairAudioClip", &Profile::hairIndex}},
        {"LHair", {"hair", "hairAudioClip", &Profile::loveInterestHairIndex}},
        {"Thought", {"thoughts", "thoughtAudioClip", &Profile::happyThoughtIndex}},
        {"Sport", {"sports", "sportAudioClip", &Profile::sportIndex}},
        {"Toy", {"toys", "toyAudioClip", &Profile::toyIndex}},
        {"Food", {"foods", "foodAudioClip", &Profile::foodIndex}},
        {"Job", {"jobs", "jobAudioClip", &Profile::jobIndex}},
        {"Eye", {"eyeColors", "eyeColorAudioClip", &Profile::eyeColorIndex}}};
    auto dot = code.find('.');
    Json list;
    int id = 0;
    std::string field;
    if (dot == std::string::npos) {
        const Kind& kind = kinds.at(code);
        list = pack.readCatalogue(std::string("words/") + kind.file + ".json");
        id = p.*kind.index;
        field = kind.field;
    } else {
        list = pack.readCatalogue("words/names.json");
        id = p.*people.at(code.substr(0, dot));
        field = cases.at(code[dot + 1]);
    }
    const Json* record = recordWithId(list, id);
    if (!record) return "<no record>";
    return record->contains(field) && (*record)[field].is_string() ? (*record)[field].get<std::string>() : "";
}

std::vector<float> samplesOf(const Resources& pack, const std::string& path) {
    AudioClipPtr clip = AudioClip::fromResource(pack, path);
    if (!clip) return {};
    std::vector<float> out(std::size_t(clip->samples() * clip->channels()));
    EXPECT_TRUE(clip->getData(out)) << path;
    EXPECT_EQ(clip->frequency(), Mixer::kOutputRate) << path;
    EXPECT_EQ(clip->channels(), 1) << path;
    return out;
}

// One part of the script as the child must hear it.
struct Part {
    int position;
    std::string slot;  // the slot code, empty for narration
    std::string path;
    std::vector<float> samples;
};

// The built script of story k with the profile's words in the slots of the word-slot table.
std::vector<Part> expectedScript(const Resources& pack, int k, const Profile& profile) {
    char file[32];
    std::snprintf(file, sizeof file, "personalized/%02d.json", k);
    const Json script = pack.readCatalogue(file);
    std::map<int, std::string> slots;
    const Json table = pack.readCatalogue("personalized/slots.json");
    for (const auto& row : table["slots"]) {
        if (row["story"] == k) {
            for (const auto& cell : row["words"]) slots[cell[0].get<int>()] = cell[1].get<std::string>();
        }
    }
    EXPECT_FALSE(slots.empty()) << "no word slots for story " << k;
    // Each slot's word is brought to the narration around it by the gain the script gives.
    std::map<int, float> gains;
    for (const auto& slot : script.value("slots", Json::array())) {
        if (slot.contains("gain")) gains[slot["position"].get<int>()] = slot["gain"].get<float>();
    }
    std::vector<Part> parts;
    const auto& clips = script["audioClips"];
    for (int i = 0; i < int(clips.size()); ++i) {
        Part part{i, {}, clips[std::size_t(i)].get<std::string>(), {}};
        if (auto s = slots.find(i); s != slots.end()) {
            part.slot = s->second;
            part.path = wordPath(pack, profile, s->second);
        }
        if (!part.path.empty()) part.samples = samplesOf(pack, part.path);
        if (auto g = gains.find(i); !part.slot.empty() && g != gains.end()) {
            const float factor = gainFactor(g->second);
            for (float& v : part.samples) v *= factor;
        }
        EXPECT_TRUE(part.path.empty() || !part.samples.empty()) << "position " << i << ": " << part.path;
        parts.push_back(std::move(part));
    }
    return parts;
}

TEST(RealPackListen, InitialChildsPersonalisedStoryIsHeardEndToEndWithEveryWordInPlace) {
    if (!std::filesystem::exists(kPack / "catalogue/personalized/slots.json")) {
        GTEST_SKIP() << "no content pack at " << kPack;
    }
    PlayerRig rig({}, true, kPack);
    DataManager& dm = rig.dm();
    ASSERT_EQ(dm.profiles.size(), 1u) << "the pack configures one initial child";
    const Profile child = dm.profiles[std::size_t(dm.activeProfileIndex)];

    // The girls' variant stands at order position 0, the boys' at 1.
    const int order = child.genderType == 1 ? 0 : 1;
    StoryTrack* story = nullptr;
    for (auto& s : dm.storyTracksPersonalizedStories) {
        if (s->orderId == order) story = s.get();
    }
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->personalizedGenderType, child.genderType);
    const std::vector<Part> parts = expectedScript(rig.app().platform().resources, story->id, child);
    std::vector<float> expected;
    for (const Part& p : parts) expected.insert(expected.end(), p.samples.begin(), p.samples.end());

    CapturedOutput heard;
    rig.openAndPlay(StoryTypesEnum::PersonalisedStories, order);
    ASSERT_TRUE(story->isPersonalizedAudioTrackGenerated);
    ASSERT_TRUE(story->audioClip);
    ASSERT_TRUE(rig.playing());
    EXPECT_EQ(rig.am().musicSource.clip(), story->audioClip);
    ASSERT_EQ(story->audioClip->samples(), std::int64_t(expected.size())) << "the script with the child's words";
    const float volume = rig.am().musicSource.volume();
    ASSERT_GT(volume, 0.0f);

    // Frame by frame, the mixer gives what one frame's time holds, as a device would take it.
    const double longest = story->audioClip->length() + 10.0;
    const double start = rig.engine().time();
    while (story->timeStoryListened == 0 && rig.engine().time() - start < longest) {
        const double dt = rig.app().backend().nextFrameDt(rig.engine());
        heard.pull(std::size_t(std::lround(dt * Mixer::kOutputRate)));
        rig.app().frame();
    }
    EXPECT_EQ(story->timeStoryListened, 1) << "the listen counts at the end";
    EXPECT_EQ(dm.storyPoints, 1);
    EXPECT_TRUE(rig.panel().isStoryEnded);
    EXPECT_FLOAT_EQ(rig.position(), story->audioClip->length()) << "played to its end";
    ASSERT_GE(heard.samples.size(), expected.size());

    // Sample for sample: every narration segment, and every word where its slot is.
    std::size_t at = 0;
    int words = 0;
    for (const Part& p : parts) {
        SCOPED_TRACE(testing::Message() << "position " << p.position << " " << p.path);
        for (std::size_t i = 0; i < p.samples.size(); ++i) {
            ASSERT_NEAR(heard.samples[at + i], volume * p.samples[i], 1e-6f)
                << "sample " << i << " of " << (p.slot.empty() ? "narration" : "word " + p.slot)
                << ", " << (at + i) / double(Mixer::kOutputRate) << " s into the story";
        }
        if (!p.slot.empty() && !p.samples.empty()) ++words;
        at += p.samples.size();
    }
    EXPECT_GT(words, 0);
    for (std::size_t i = at; i < heard.samples.size(); ++i) {
        ASSERT_EQ(heard.samples[i], 0.0f) << "nothing after the story's end (" << i - at << " samples on)";
    }
}

}  // namespace
}  // namespace bk
