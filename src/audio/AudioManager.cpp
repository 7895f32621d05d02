/*
 * Plays the app's music and effects through separate sources and keeps the flags that describe
 * playback. Waking hooks up the shared mixer and loads clips from config.json; starting finds the
 * DataManager, whose settings decide the volume ceiling and whether background music may play.
 * Story tracks and the intro share one source, so starting either replaces the other's clip.
 * Background music and lullabies share another, each setting its clip and looping anew. Starting
 * or continuing a story track silences that second source. Volume ceiling and fades act on the
 * mixer's output, not on single sources.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "audio/CombineAudioClips.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sample_buffer.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"

namespace bk {

namespace {

// A clip path of the pack's config; null (logged) when the entry is missing or the file
// cannot be read.
AudioClipPtr configuredClip(const Resources& resources, const Json& entry, const std::string& what) {
    // A missing key arrives here as a null Json, so absent and wrongly typed entries take the same
    // path: logged under `what`, null returned.
    if (!entry.is_string()) {
        Log::error("config.json has no clip for " + what);
        return nullptr;
    }
    return AudioClip::fromResource(resources, entry.get<std::string>());
}

// Returns a reference into `config`, so the caller must keep that object alive while using the
// result. The static null value stands in for a missing key or a config that is not an object,
// which lets lookups go on without a check.
const Json& member(const Json& config, const char* key) {
    static const Json none;
    if (!config.is_object()) return none;
    auto it = config.find(key);
    return it == config.end() ? none : *it;
}

}  // namespace

void AudioManager::awake() {
    driveMixer(engine(), Mixer::instance());
    // A new run starts audible, whatever the last one left.
    CancelOutputFade();
    Platform& platform = engine().platform();
    // A seeded platform makes the random effect picks repeatable from run to run; otherwise each
    // run draws a fresh seed.
    random_.seed(platform.seeded ? platform.seed : std::random_device{}());
    LoadConfiguredClips();
}

// The preferences were read by now (LoadDataManager starts first on the managers' object).
void AudioManager::start() {
    dataManager = scene().findOn<DataManager>("ScriptsManager");
    ApplyVolumeCeiling();
}

void AudioManager::ApplyVolumeCeiling() {
    // Until start has found the DataManager, the highest ceiling applies. The percentage becomes a
    // float before the division, so 60 gives 0.6 where integer division would give 0.
    int percent = dataManager ? dataManager->volumeCeiling : DataManager::kHighestVolumeCeiling;
    Mixer::instance().gain().setCeiling(float(percent) / 100.0f);
}

void AudioManager::FadeOutOutput(float seconds) {
    // The mixer counts in output frames: half a second is half of kOutputRate. Negative lengths
    // are treated as 0.
    auto frames = std::int64_t(std::llround(std::max(seconds, 0.0f) * float(Mixer::kOutputRate)));
    Mixer::instance().gain().fadeOut(frames);
}

void AudioManager::CancelOutputFade() { Mixer::instance().gain().cancelFade(); }

void AudioManager::LoadConfiguredClips() {
    const Resources& resources = engine().platform().resources;
    Json config = resources.readCatalogue("config.json");
    introMusicClip = configuredClip(resources, member(config, "introClip"), "introClip");
    backgroungMusicAudioClip =
        configuredClip(resources, member(config, "backgroundMusicClip"), "backgroundMusicClip");
    storyPointSound = configuredClip(resources, member(config, "dropClip"), "dropClip");

    // The pack lists the lullabies as long, short, guitar, dream world.
    const Json& lullabies = member(config, "lullabies");
    // The order must match the pack's list, since entry i is stored through slot i: the long
    // lullaby comes first here, although the members are declared with the short one first.
    AudioClipPtr* slots[] = {&longLullabieAudioClip, &shortLullabieAudioClip, &guitarLullabieAudioClip,
                             &dreamWorldLulAudioClip};
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        // A list that is too short, or no list at all, yields a null entry, so that slot is logged
        // and set to null instead of reading past the end.
        const Json& entry = lullabies.is_array() && i < lullabies.size() ? lullabies[i] : Json();
        *slots[i] = configuredClip(resources, entry, "lullaby " + std::to_string(i));
    }

    itemUnlockSounds.clear();
    const Json& effects = member(config, "effectClips");
    if (effects.is_array()) {
        for (std::size_t i = 0; i < effects.size(); ++i) {
            // A clip that fails to load is still added as null, which keeps positions equal to
            // those in the config. PlayHIddenStoryUnlockedSound relies on this, as it picks by
            // index.
            itemUnlockSounds.push_back(configuredClip(resources, effects[i], "effect " + std::to_string(i)));
        }
    }
    if (itemUnlockSounds.size() < 2) Log::error("config.json lists fewer than two effectClips");
}

// Starts `musicClip` from the beginning, so screens must set that field first. A null clip is only
// logged; the length then becomes 0 and the remaining steps still run.
void AudioManager::PlayAudioTrack() {
    if (!musicClip) Log::warning("PlayAudioTrack without a clip");
    musicSource.setClip(musicClip);
    musicClipMaxLength = musicClip ? musicClip->length() : 0.0f;
    musicSource.setTime(0);
    musicSource.play();
    audioTrackStartedPlaying = true;
    // The background source also carries the lullabies, so a playing lullaby ends here too.
    backgroundMusicSource.stop();
}

// The flag is cleared on pause just as on stop, so it cannot tell the two apart.
// ContinueAudioTrack sets it again.
void AudioManager::PauseAudioTrack() {
    musicSource.pause();
    audioTrackStartedPlaying = false;
}

void AudioManager::StopAudioTrack() {
    musicSource.stop();
    audioTrackStartedPlaying = false;
}

// Resumes whatever clip the story source already holds, at `time`; it does not look at `musicClip`
// or refresh musicClipMaxLength. Use PlayAudioTrack to switch to a new clip.
void AudioManager::ContinueAudioTrack(float time) {
    musicSource.setTime(time);
    musicSource.play();
    audioTrackStartedPlaying = true;
    if (backgroundMusicSource.isPlaying()) backgroundMusicSource.stop();
}

// Takes over the story source but leaves `musicClip` and audioTrackStartedPlaying alone; the intro
// has its own flag. A later PlayAudioTrack puts the story's clip back.
void AudioManager::PlayIntroMusicClip() {
    musicSource.setClip(introMusicClip);
    musicClipMaxLength = introMusicClip ? introMusicClip->length() : 0.0f;
    musicSource.setTime(0);
    musicSource.play();
    introStartedPlaying = true;
}

void AudioManager::PlayBackgroundMusic() {
    // Already playing: it goes on where it is.
    backgroundMusicSource.setClip(backgroungMusicAudioClip);
    // Looping is set on every call because PlayLullabiesMusic turns it off on this same source.
    backgroundMusicSource.setLoop(true);
    if (!dataManager) {
        Log::error("PlayBackgroundMusic: no DataManager to read the music setting from");
        return;
    }
    // The clip and looping are already in place by now, even when the setting keeps the music from
    // starting.
    if (dataManager->isBackgroundMusicEnabled) backgroundMusicSource.play();
}

void AudioManager::StopBackgroundMusic() { backgroundMusicSource.stop(); }

AudioClipPtr AudioManager::LullabyClip(LullabiesEnum lul) const {
    switch (lul) {
        case LullabiesEnum::ShortLullaby: return shortLullabieAudioClip;
        case LullabiesEnum::LongLullaby: return longLullabieAudioClip;
        case LullabiesEnum::GuitarLullaby: return guitarLullabieAudioClip;
        case LullabiesEnum::DreamWorldLullaby: return dreamWorldLulAudioClip;
        default: return nullptr;
    }
}

// The switch lets only the four real lullabies through. Without it, LullabyClip's null for other
// values would replace the clip in the background source. The background music setting is not
// consulted here.
void AudioManager::PlayLullabiesMusic(LullabiesEnum lul) {
    switch (lul) {
        case LullabiesEnum::ShortLullaby:
        case LullabiesEnum::LongLullaby:
        case LullabiesEnum::GuitarLullaby:
        case LullabiesEnum::DreamWorldLullaby: break;
        default: return;  // NoLullaby and anything else leave every player as it is
    }
    backgroundMusicSource.setClip(LullabyClip(lul));
    // A lullaby plays once, unlike the background music that shares this source.
    backgroundMusicSource.setLoop(false);
    backgroundMusicSource.play();
}

void AudioManager::PlayEffect(AudioSource& source, const AudioClipPtr& clip) {
    source.setClip(clip);
    source.stop();
    source.play();
}

void AudioManager::PlayAlertSound() { PlayEffect(musicSourceAlert, storyPointSound); }

void AudioManager::PlayAchivementUnlockedSound() {
    // An empty list must be caught before the draw: size() - 1 is unsigned and would wrap to a
    // huge upper bound.
    if (itemUnlockSounds.empty()) {
        Log::error("PlayAchivementUnlockedSound: no effect sounds");
        return;
    }
    // Both bounds are inclusive, so three sounds give an index from 0 to 2.
    std::uniform_int_distribution<std::size_t> pick(0, itemUnlockSounds.size() - 1);
    PlayEffect(achivementUnlockedSource, itemUnlockSounds[pick(random_)]);
}

void AudioManager::PlayHIddenStoryUnlockedSound() {
    if (itemUnlockSounds.size() < 2) {
        Log::error("PlayHIddenStoryUnlockedSound: fewer than two effect sounds");
        return;
    }
    // Always the second configured effect, hence the check for at least two entries above.
    PlayEffect(unlocksAudioSource, itemUnlockSounds[1]);
}

AudioClipPtr AudioManager::CombineAudioClips(const std::string& audioClipName,
                                             const std::vector<AudioClipPtr>& clips) {
    // The bk:: prefix is required: an unqualified name would find this member first and call
    // itself without end.
    return bk::CombineAudioClips(audioClipName, clips);
}

void AudioManager::describe(Inspector& in) {
    in.field("musicSource", musicSource)
        .field("musicSourceAlert", musicSourceAlert)
        .field("achivementUnlockedSource", achivementUnlockedSource)
        .field("backgroundMusicSource", backgroundMusicSource)
        .field("unlocksAudioSource", unlocksAudioSource)
        .field("musicClip", musicClip)
        .field("storyPointSound", storyPointSound)
        .field("introMusicClip", introMusicClip)
        .field("backgroungMusicAudioClip", backgroungMusicAudioClip)
        .field("shortLullabieAudioClip", shortLullabieAudioClip)
        .field("longLullabieAudioClip", longLullabieAudioClip)
        .field("guitarLullabieAudioClip", guitarLullabieAudioClip)
        .field("dreamWorldLulAudioClip", dreamWorldLulAudioClip)
        .field("itemUnlockSounds", itemUnlockSounds)
        .field("musicClipMaxLength", musicClipMaxLength)
        .field("audioTrackStartedPlaying", audioTrackStartedPlaying)
        .field("isLoopEnabled", isLoopEnabled)
        .field("introStartedPlaying", introStartedPlaying);
    // Not a field of the manager: the bytes of samples the whole app holds now, so a run
    // can see that opening stories keeps nothing.
    in.computed("residentSampleBytes", [] { return Json(residentSampleBytes()); });
    // Makes these methods callable by name through the inspector. The volume ceiling and fade
    // operations are not among them.
    in.op("PlayAudioTrack", &AudioManager::PlayAudioTrack)
        .op("PauseAudioTrack", &AudioManager::PauseAudioTrack)
        .op("StopAudioTrack", &AudioManager::StopAudioTrack)
        .op("ContinueAudioTrack", &AudioManager::ContinueAudioTrack)
        .op("PlayIntroMusicClip", &AudioManager::PlayIntroMusicClip)
        .op("PlayBackgroundMusic", &AudioManager::PlayBackgroundMusic)
        .op("StopBackgroundMusic", &AudioManager::StopBackgroundMusic)
        .op("PlayLullabiesMusic", &AudioManager::PlayLullabiesMusic)
        .op("PlayAlertSound", &AudioManager::PlayAlertSound)
        .op("PlayAchivementUnlockedSound", &AudioManager::PlayAchivementUnlockedSound)
        .op("PlayHIddenStoryUnlockedSound", &AudioManager::PlayHIddenStoryUnlockedSound)
        .op("CombineAudioClips", &AudioManager::CombineAudioClips);
}

}  // namespace bk
