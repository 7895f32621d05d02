#pragma once
// The single owner of the app's players: the story (with the intro jingle, the relaxing
// lullaby and the main screen's sample), the menus' background music and the lullaby
// previews, and the short effect sounds. Also the playback flags the player screen and
// the power saver read every frame, and the joining of recordings.

#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "records/Enums.h"

namespace bk {

class DataManager;

class AudioManager final : public Component {
public:
    std::string_view typeName() const override { return "AudioManager"; }
    void describe(Inspector& in) override;
    void awake() override;
    void start() override;

    // ---- Players -------------------------------------------------------------------------
    AudioSource musicSource;
    AudioSource musicSourceAlert;
    AudioSource achivementUnlockedSource;
    AudioSource backgroundMusicSource;
    AudioSource unlocksAudioSource;

    // ---- Clips ---------------------------------------------------------------------------
    AudioClipPtr musicClip;  // what the next PlayAudioTrack starts; screens write it
    AudioClipPtr storyPointSound;
    AudioClipPtr introMusicClip;
    AudioClipPtr backgroungMusicAudioClip;
    AudioClipPtr shortLullabieAudioClip;
    AudioClipPtr longLullabieAudioClip;
    AudioClipPtr guitarLullabieAudioClip;
    AudioClipPtr dreamWorldLulAudioClip;
    std::vector<AudioClipPtr> itemUnlockSounds;

    // ---- Playback state ------------------------------------------------------------------
    float musicClipMaxLength = 0;
    bool audioTrackStartedPlaying = false;
    // The player's repeat toggle. The player restarts the clip itself at its end, so the
    // story player never loops on its own (its end must be seen).
    bool isLoopEnabled = false;
    bool introStartedPlaying = false;

    // ---- Operations ----------------------------------------------------------------------
    void PlayAudioTrack();
    void PauseAudioTrack();
    void StopAudioTrack();
    void ContinueAudioTrack(float time);
    void PlayIntroMusicClip();
    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    void PlayLullabiesMusic(LullabiesEnum lul);
    void PlayAlertSound();
    void PlayAchivementUnlockedSound();
    void PlayHIddenStoryUnlockedSound();
    // The mixed output: the parent's ceiling (DataManager.volumeCeiling) and the fade to
    // silence at the end of an evening.
    void ApplyVolumeCeiling();
    void FadeOutOutput(float seconds);
    void CancelOutputFade();
    AudioClipPtr CombineAudioClips(const std::string& audioClipName, const std::vector<AudioClipPtr>& clips);

private:
    void LoadConfiguredClips();
    AudioClipPtr LullabyClip(LullabiesEnum lul) const;
    // Effects start from their beginning every time.
    static void PlayEffect(AudioSource& source, const AudioClipPtr& clip);

    DataManager* dataManager = nullptr;
    std::mt19937_64 random_;
};

}  // namespace bk
