// Assembly of the personalised stories over the fixture pack: the words land in the slots
// of the word-slot table, the joined clip is the script in order, and nothing of the script
// stays loaded afterwards.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app_scene.h"
#include "fixture_pack.h"

namespace bk::test {
namespace {

// Function-local static: the first test to call this writes the pack's temporary folder, later
// tests of this file read the same one, and it is removed when the static is destroyed at process
// exit. Tests must therefore treat the folder as read-only, or one would change what the next one
// sees.
FixturePack& pack() {
    static FixturePack p;
    return p;
}

// The recording a slot code must hold for a profile, as a resource path ("" for none).
std::string expectedPath(const Profile& p, const std::string& code) {
    // Codes for a person: the part before the dot picks the profile field that holds the name id.
    // Pointers to members let one lookup serve all six fields.
    static const std::map<std::string, std::int32_t Profile::*> people{
        {"C", &Profile::nameIndex},          {"Mom", &Profile::momIndex},
        {"Dad", &Profile::dadIndex},         {"F1", &Profile::friendNameIndex},
        {"F2", &Profile::secondFriendNameIndex}, {"L", &Profile::loveInterestIndex}};
    // Codes without a dot: each gives the resource folder and the field. Hair and LHair share the
    // folder "hair" but read different fields.
    static const std::map<std::string, std::pair<std::string, std::int32_t Profile::*>> others{
        {"Hair", {"hair", &Profile::hairIndex}},        {"LHair", {"hair", &Profile::loveInterestHairIndex}},
        {"Thought", {"thoughts", &Profile::happyThoughtIndex}}, {"Sport", {"sports", &Profile::sportIndex}},
        {"Toy", {"toys", &Profile::toyIndex}},          {"Food", {"foods", &Profile::foodIndex}},
        {"Job", {"jobs", &Profile::jobIndex}},          {"Eye", {"eyeColors", &Profile::eyeColorIndex}}};
    // The dot decides the path's form. "Dad.N" with dadIndex 12 gives "Words/names/12_N", while
    // "Hair" with hairIndex 3 gives "Words/hair/3".
    auto dot = code.find('.');
    if (dot == std::string::npos) {
        const auto& [kind, field] = others.at(code);
        return "Words/" + kind + "/" + std::string(std::to_string(p.*field));
    }
    // at() throws on a code missing from the map, so a new code in the table fails the test here
    // instead of being compared with a wrong path.
    const int id = p.*people.at(code.substr(0, dot));
    const char letter = code[dot + 1];
    if (letter == 'G' && id == 12) return "";  // Njegoš has no genitive recording
    return std::string("Words/names/").append(std::to_string(id)) + "_" + letter;
}

// Reads the JSON file anew on each call and returns position and code pairs without going through
// SlotTable, so the expectations do not depend on the parser that the assembly uses.
std::vector<std::pair<int, std::string>> row(int k) {
    std::vector<std::pair<int, std::string>> out;
    // Held by name: a range over a member of the temporary table would outlive it.
    const nlohmann::json table = FixturePack::slotTable();
    for (const auto& cell : table["slots"][k]["words"]) {
        out.emplace_back(cell[0].get<int>(), cell[1].get<std::string>());
    }
    return out;
}

// A null clip becomes "", the same value expectedPath gives for a missing recording, so a silent
// slot compares equal without a special case.
std::string nameOf(const AudioClipPtr& c) { return c ? c->name() : ""; }

// A passage's Id is the position in audioClips that it replaces, so these ids can be compared
// directly with slot positions.
std::set<int> passageIds(const PersonalizedStoryTrack& s) {
    std::set<int> ids;
    for (const auto& p : s.randomClips) ids.insert(p.Id);
    return ids;
}

// The buffer holds one float for each sample of each channel. The check is an EXPECT because
// gtest's ASSERT macros return without a value and cannot be used in a function that returns one.
std::vector<float> samplesOf(const AudioClipPtr& clip) {
    std::vector<float> out(std::size_t(clip->samples() * clip->channels()));
    EXPECT_TRUE(clip->getData(out)) << clip->name();
    return out;
}

// The joined clip must be every present part, in order, sample for sample, read as the
// joined samples; it holds none of them until it is played.
void expectJoinedInOrder(const PersonalizedStoryTrack& script, const AudioClipPtr& joined) {
    std::int64_t total = 0;
    for (const auto& part : script.audioClips) total += part ? part->samples() : 0;
    // Must stay fatal: std::equal below gets no end for the joined data, so a shorter clip would
    // be read past its end. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(joined->samples(), total);
    EXPECT_FALSE(joined->loaded());
    EXPECT_EQ(joined->samplesBuffer(), nullptr);
    const std::vector<float> data = samplesOf(joined);
    EXPECT_FALSE(joined->loaded()) << "reading the samples keeps nothing";
    std::size_t at = 0;
    for (const auto& part : script.audioClips) {
        // A null part has no samples and does not move the read position, so the part after it
        // must follow directly with no gap.
        if (!part) continue;
        // Sized by samples alone, which is enough for mono parts; the fixture recordings are all
        // written with one channel.
        std::vector<float> expected(static_cast<std::size_t>(part->samples()));
        ASSERT_TRUE(part->getData(expected));
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), data.begin() + std::ptrdiff_t(at)))
            << "part " << part->name() << " at sample " << at;
        at += expected.size();
    }
}

void expectNothingOfScriptLoaded(const PersonalizedStoryTrack& script) {
    // gtest evaluates the streamed name only when the check fails, and it can fail only for a
    // non-null clip, so null slots are not dereferenced.
    for (const auto& c : script.audioClips) EXPECT_FALSE(c && c->loaded()) << c->name();
    for (const auto& p : script.randomClips) {
        for (const auto& c : p.randomAudioClips) EXPECT_FALSE(c && c->loaded()) << c->name();
    }
}

TEST(Assembly, EverySlotOfEveryScriptHoldsTheProfilesWordAndTheJoinIsTheScriptInOrder) {
    AppScene app(pack().dir(), 1);
    // Fatal because the loop below indexes all sixteen scripts.
    ASSERT_EQ(app.words->personalizedStoryTracks.size(), 16u);
    app.activate(0);
    const Profile profile = app.data->profiles[0];
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(testing::Message() << "story " << k);
        AudioClipPtr clip = app.stories->StartAudioCombiningProcess(k);
        ASSERT_TRUE(clip);
        // Assembly writes the words and passages into the script itself, so the slots are read
        // from here after the call.
        const auto& script = app.words->personalizedStoryTracks[std::size_t(k)];
        EXPECT_EQ(clip->name(), script.name + "PERS");
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 48000);
        // The story entry must hold the very clip that was returned, not an equal second join.
        EXPECT_EQ(app.data->storyTracksPersonalizedStories[std::size_t(k)]->audioClip, clip);
        // Passages count only for stories marked as randomised. Story 1 gives {0, 3}; story 2
        // lists a passage at 0 but is not marked, so its set is empty and its slots are all
        // compared with the words.
        const auto passages = app.data->storyTracksPersonalizedStories[std::size_t(k)]->isRandomizedPersStory
                                  ? passageIds(script)
                                  : std::set<int>{};
        for (const auto& [position, code] : row(k)) {
            if (passages.count(position)) continue;  // a passage wins over the word
            EXPECT_EQ(nameOf(script.audioClips[std::size_t(position)]), expectedPath(profile, code))
                << "position " << position << " (" << code << ")";
        }
        expectJoinedInOrder(script, clip);
        expectNothingOfScriptLoaded(script);
    }
}

TEST(Assembly, NameWithoutGenitiveLeavesThatSlotSilent) {
    AppScene app(pack().dir(), 1);
    app.activate(2);  // the child and the dad are Njegoš, who has no genitive
    // Pairs of story and position. They match the three genitive slots of the whole table: two for
    // the child and one for the dad.
    for (auto [k, position] : {std::pair{3, 15}, {5, 21}, {6, 5}}) {
        SCOPED_TRACE(testing::Message() << "story " << k);
        AudioClipPtr clip = app.stories->StartAudioCombiningProcess(k);
        ASSERT_TRUE(clip);
        const auto& script = app.words->personalizedStoryTracks[std::size_t(k)];
        // Silent means a null part that adds no samples, not a stretch of zeros;
        // expectJoinedInOrder below confirms that the neighbours meet.
        EXPECT_EQ(script.audioClips[std::size_t(position)], nullptr);
        EXPECT_EQ(nameOf(script.audioClips[1]), "Words/names/12_N");
        expectJoinedInOrder(script, clip);
    }
}

TEST(Assembly, SecondProfileLeavesNothingOfTheFirst) {
    AppScene app(pack().dir(), 1);
    // Paths of profile 0's words from two rows. The check below works only while profiles 0 and 1
    // share none of these words; narration cannot match by accident, as its paths begin with
    // "Pers/" and these with "Words/".
    std::set<std::string> first;
    for (const auto& [position, code] : row(11)) first.insert(expectedPath(app.data->profiles[0], code));
    for (const auto& [position, code] : row(10)) first.insert(expectedPath(app.data->profiles[0], code));
    app.activate(0);
    AudioClipPtr a = app.stories->StartAudioCombiningProcess(11);
    app.activate(1);
    AudioClipPtr b = app.stories->StartAudioCombiningProcess(11);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(app.data->storyTracksPersonalizedStories[11]->audioClip, b);
    // Both assemblies fill the same script, so a slot that the second one skipped would still show
    // the first profile's word here.
    for (const auto& clip : app.words->personalizedStoryTracks[11].audioClips) {
        EXPECT_EQ(first.count(nameOf(clip)), 0u) << nameOf(clip);
    }
    EXPECT_NE(samplesOf(a), samplesOf(b));
}

TEST(Assembly, IndexOutsideTheScriptsGivesNoClip) {
    AppScene app(pack().dir(), 1);
    // Empties the log of start-up lines, so the search below sees only what the two calls wrote.
    Log::takeRecent();
    EXPECT_EQ(app.stories->StartAudioCombiningProcess(16), nullptr);
    EXPECT_EQ(app.stories->StartAudioCombiningProcess(-1), nullptr);
    EXPECT_TRUE(logHas(Log::takeRecent(), LogLevel::Error, "No personalised script 16"));
}

// Which alternative each passage of story 1 got, over repeated assemblies.
std::vector<std::pair<std::string, std::string>> drawStoryOne(AppScene& app, int times) {
    // Names are copied after each assembly because the next one overwrites the same two slots.
    // Position 0 has three alternatives and position 3 has two.
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < times; ++i) {
        app.stories->StartAudioCombiningProcess(1);
        const auto& clips = app.words->personalizedStoryTracks[1].audioClips;
        out.emplace_back(nameOf(clips[0]), nameOf(clips[3]));
    }
    return out;
}

TEST(ChangeablePassages, EveryAlternativeIsReachedAndASeedRepeatsTheRun) {
    AppScene app(pack().dir(), 42);
    app.activate(0);
    // If the alternatives are equally likely, the chance that 60 draws miss one of three is about
    // 3 * (2/3)^60, below one in a billion.
    const auto draws = drawStoryOne(app, 60);
    std::set<std::string> atZero, atThree;
    for (const auto& [zero, three] : draws) {
        atZero.insert(zero);
        atThree.insert(three);
    }
    // Comparing whole sets shows both that each alternative came up and that nothing else, such as
    // the original narration, was left at the position.
    EXPECT_EQ(atZero, (std::set<std::string>{"Pers/01/r0_0", "Pers/01/r0_1", "Pers/01/r0_2"}));
    // Position 3 is also the dad's slot: the passage is applied after the words.
    EXPECT_EQ(atThree, (std::set<std::string>{"Pers/01/r3_0", "Pers/01/r3_1"}));
    expectNothingOfScriptLoaded(app.words->personalizedStoryTracks[1]);

    // A fresh app with the same seed must repeat the pairs in order, which is stricter than
    // reaching the same sets. It has to go through the same steps as the first app, since an extra
    // draw would shift the sequence.
    AppScene again(pack().dir(), 42);
    again.activate(0);
    EXPECT_EQ(drawStoryOne(again, 60), draws);
}

TEST(ChangeablePassages, OnlyStoriesMarkedChangeableAreRandomised) {
    AppScene app(pack().dir(), 3);
    app.activate(0);
    // Story 2 lists a passage but is not marked: its position 0 keeps the narration.
    app.stories->StartAudioCombiningProcess(2);
    EXPECT_EQ(nameOf(app.words->personalizedStoryTracks[2].audioClips[0]), "Pers/02/00");
    // Story 4 is marked but has no passages: the plain assembly (checked slot by slot above).
    auto before = app.words->personalizedStoryTracks[4].audioClips.size();
    ASSERT_TRUE(app.stories->StartAudioCombiningProcess(4));
    EXPECT_EQ(app.words->personalizedStoryTracks[4].audioClips.size(), before);
    EXPECT_EQ(nameOf(app.words->personalizedStoryTracks[4].audioClips[0]), "Pers/04/00");
}

// The profile need not be the active one. The set folds repeated recordings into one, so its size
// equals the word count only if the profile's words all differ.
std::set<std::string> recordingsOf(AppScene& app, int profile) {
    std::set<std::string> out;
    for (const auto& c : app.words->GetProfileWords(app.data->profiles[std::size_t(profile)]).recordings()) {
        out.insert(c->name());
    }
    return out;
}

TEST(Memory, OnlyTheActiveProfilesWordsAreLoadedAndOnlyAfterASecond) {
    AppScene app(pack().dir(), 1);
    EXPECT_TRUE(app.loadedRecordings().empty());
    // 25 frames stay below one second; the 6 further frames make 31, about 1.03 s, which crosses
    // it.
    app.te.frames(25);  // 0.83 s at 30 frames per second
    EXPECT_TRUE(app.loadedRecordings().empty());
    app.te.frames(6);
    const auto profileA = recordingsOf(app, 0);
    // Six people with three cases each plus eight other words make 26. This needs six different
    // names in profile 0, all with a genitive recording.
    EXPECT_EQ(profileA.size(), 6u * 3 + 8);
    EXPECT_EQ(app.loadedRecordings(), profileA);

    for (int k = 0; k < 16; ++k) app.stories->StartAudioCombiningProcess(k);
    // Assembling all the stories may not leave narration or passages loaded: whatever is resident
    // must be one of the profile's words.
    for (const auto& name : app.loadedRecordings()) EXPECT_EQ(profileA.count(name), 1u) << name;

    app.activate(1);
    EXPECT_EQ(app.loadedRecordings(), recordingsOf(app, 1));
    app.stories->StartAudioCombiningProcess(7);
    // Like the test of two profiles above, this relies on profiles 0 and 1 having no recording in
    // common.
    for (const auto& name : app.loadedRecordings()) EXPECT_EQ(profileA.count(name), 0u) << name;
}

}  // namespace
}  // namespace bk::test
