/*
 * Builds the recording of a personalised story. One index k picks the script, its row in the slot
 * table and the catalogue story, so the three must stay in the same order. An assembly writes the
 * profile's words into the script's clip list, draws the changeable passages over it, joins the
 * list into one clip, hands that to the catalogue story and then unloads the parts. The script is
 * changed in place, so the next assembly starts from whatever the last one left there. start()
 * must have found the managers first; without them an assembly returns null.
 */
#include "audio/PersonalizedStoriesManager.h"

#include "audio/AudioDataManager.h"
#include "audio/AudioManager.h"
#include "audio/CombineAudioClips.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"

namespace bk {

void PersonalizedStoriesManager::describe(Inspector& in) {
    in.op("StartAudioCombiningProcess", &PersonalizedStoriesManager::StartAudioCombiningProcess)
        .op("IntegrateProfileDataWithPersonalizedStory",
            &PersonalizedStoriesManager::IntegrateProfileDataWithPersonalizedStory)
        .op("LoadPersAudioDataAll", &PersonalizedStoriesManager::LoadPersAudioDataAll)
        .op("UnloadPersAudioDataAll", &PersonalizedStoriesManager::UnloadPersAudioDataAll)
        .op("LoadPersRandomAudioDataAll", &PersonalizedStoriesManager::LoadPersRandomAudioDataAll)
        .op("UnloadPersRandomAudioDataAll", &PersonalizedStoriesManager::UnloadPersRandomAudioDataAll)
        .op("RandomizePersonalizedStory", &PersonalizedStoriesManager::RandomizePersonalizedStory);
}

void PersonalizedStoriesManager::awake() {
    const Platform& platform = engine().platform();
    if (platform.seeded) {
        random_.seed(platform.seed);
    } else {
        // Two draws of 32 bits fill the 64-bit seed. The first is widened before the shift, since
        // shifting a 32-bit value by 32 is undefined.
        std::random_device device;
        random_.seed((std::uint64_t(device()) << 32) ^ device());
    }
}

void PersonalizedStoriesManager::start() {
    dataManager = scene().findOn<DataManager>("ScriptsManager");
    audioDataManager = scene().findOn<AudioDataManager>("ScriptsManager");
    audioManager = scene().findOn<AudioManager>("ScriptsManager");
}

AudioClipPtr PersonalizedStoriesManager::StartAudioCombiningProcess(int personalizedIndex) {
    return IntegrateProfileDataWithPersonalizedStory(personalizedIndex);
}

AudioClipPtr PersonalizedStoriesManager::IntegrateProfileDataWithPersonalizedStory(int k) {
    PersonalizedStoryTrack* script = Script(k);
    // Script() returns null when audioDataManager is missing, so this test also covers the use of
    // audioDataManager below and in WriteWords.
    if (!script || !dataManager || !audioManager) return nullptr;
    Profile* profile = dataManager->ActiveProfile();
    // Without an active profile the slots are still overwritten, from an empty set of words, so
    // the clips of an earlier child do not stay in the script.
    const ProfileWords words = profile ? audioDataManager->GetProfileWords(*profile) : ProfileWords{};
    StoryTrack* story = CatalogueStory(k);
    const bool randomized = story && story->isRandomizedPersStory;

    WriteWords(*script, k, words);
    if (randomized) RandomizePersonalizedStory(k);  // after the words: a passage wins over a slot
    // The script is not loaded first: the joined clip plays its parts from their files
    // (and the active child's loaded words from memory), so nothing of the story is held
    // whole. Loading it would also load the previous profile's words still in the slots,
    // and nothing would release those again.
    AudioClipPtr joined = audioManager->CombineAudioClips(script->name, script->audioClips);
    // When the catalogue has no story at k the joined clip is still returned to the caller; it is
    // just not stored, and no passage was drawn for it.
    if (story) story->audioClip = joined;
    UnloadPersAudioDataAll(k);
    // The first unload reaches only the alternatives that were drawn into the script; this one
    // goes through the others as well.
    if (randomized) UnloadPersRandomAudioDataAll(k);
    return joined;
}

void PersonalizedStoriesManager::WriteWords(PersonalizedStoryTrack& script, int k, const ProfileWords& words) {
    // A row may name positions the script does not have: with 5 clips, position 4 is written and
    // position 5 is skipped. The cast turns a negative position into a huge number, which is
    // skipped too. A word without a recording writes null into its slot, and the loops that load
    // and unload step over it.
    for (const Slot& slot : audioDataManager->slotTable().row(k)) {
        // A script shorter than its row was reported when the pack was read.
        if (std::size_t(slot.position) >= script.audioClips.size()) continue;
        auto gain = script.slotGains.find(slot.position);
        AudioClipPtr word = slotRecording(words, slot.word);
        if (gain != script.slotGains.end() && word) {
            // The slot reads the word at its gain; the word itself is let go after the
            // assembly as when it stood in the slot.
            AudioClipPtr atGain = withGain(word, gain->second);
            // Once replaced, the plain word stands in no slot, so UnloadPersAudioDataAll would not
            // reach it. If withGain hands back the same clip, that clip goes into the slot and
            // must not be unloaded here.
            if (atGain != word) word->unloadAudioData();
            word = atGain;
        }
        script.audioClips[std::size_t(slot.position)] = word;
    }
}

void PersonalizedStoriesManager::LoadPersAudioDataAll(int persStoryId) {
    if (PersonalizedStoryTrack* script = Script(persStoryId)) {
        for (const AudioClipPtr& clip : script->audioClips) {
            if (clip) clip->loadAudioData();
        }
    }
}

void PersonalizedStoriesManager::UnloadPersAudioDataAll(int persStoryId) {
    if (PersonalizedStoryTrack* script = Script(persStoryId)) {
        for (const AudioClipPtr& clip : script->audioClips) {
            if (clip) clip->unloadAudioData();
        }
    }
}

void PersonalizedStoriesManager::LoadPersRandomAudioDataAll(int persStoryId) {
    if (PersonalizedStoryTrack* script = Script(persStoryId)) {
        for (const PersRandomStoryPart& part : script->randomClips) {
            for (const AudioClipPtr& clip : part.randomAudioClips) {
                if (clip) clip->loadAudioData();
            }
        }
    }
}

void PersonalizedStoriesManager::UnloadPersRandomAudioDataAll(int persStoryId) {
    if (PersonalizedStoryTrack* script = Script(persStoryId)) {
        for (const PersRandomStoryPart& part : script->randomClips) {
            for (const AudioClipPtr& clip : part.randomAudioClips) {
                if (clip) clip->unloadAudioData();
            }
        }
    }
}

void PersonalizedStoriesManager::RandomizePersonalizedStory(int persStoryId) {
    PersonalizedStoryTrack* script = Script(persStoryId);
    if (!script) return;
    for (const PersRandomStoryPart& part : script->randomClips) {
        // Ids were checked against the script when it was read; an empty passage keeps
        // what the position holds.
        if (part.randomAudioClips.empty() || std::size_t(part.Id) >= script->audioClips.size()) continue;
        // Both bounds are inclusive: 3 alternatives give 0 to 2. The empty case has to be skipped
        // before this line, because 0 - 1 would wrap to the largest size. If two passages share an
        // Id, the later one wins.
        std::uniform_int_distribution<std::size_t> pick(0, part.randomAudioClips.size() - 1);
        script->audioClips[std::size_t(part.Id)] = part.randomAudioClips[pick(random_)];
    }
}

// Returns a pointer into the audio data manager's own list, not a copy, so what assembly writes
// there persists. With 4 scripts, k may be 0 to 3; anything else is logged and gives null.
PersonalizedStoryTrack* PersonalizedStoriesManager::Script(int k) {
    if (!audioDataManager) return nullptr;
    auto& scripts = audioDataManager->personalizedStoryTracks;
    if (k < 0 || k >= int(scripts.size())) {
        Log::error("No personalised script " + std::to_string(k) + " (the pack has " +
                   std::to_string(scripts.size()) + ")");
        return nullptr;
    }
    return &scripts[std::size_t(k)];
}

// Reads dataManager unchecked, so callers test it first. An empty entry at a valid position counts
// as missing.
StoryTrack* PersonalizedStoriesManager::CatalogueStory(int k) {
    auto& stories = dataManager->storyTracksPersonalizedStories;
    if (k < 0 || k >= int(stories.size()) || !stories[std::size_t(k)]) {
        Log::error("No personalised story at position " + std::to_string(k) +
                   "; the assembled clip is kept by nobody");
        return nullptr;
    }
    return stories[std::size_t(k)].get();
}

}  // namespace bk
