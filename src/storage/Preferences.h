#pragma once
// The app's preferences: one table of keys, and a view onto the engine's preference store.
// Booleans are stored as 1 or 0; a key the store does not hold reads as 0. Every set reaches
// the disk at once.

#include <array>
#include <cstdint>
#include <string_view>

namespace bk {

class PreferenceStore;
class Component;

enum class Pref : std::uint8_t {
    Points,
    BackgroundMusic,
    Autoplay,
    Relaxing,
    Intro,
    LockScreen,
    Tutorial,
    Lullaby,
    SharedOnce,
    IsRated,
    ActiveProfileIndex,
    NewStuffPanel,
    DropsPanel,
    SilentWarningPanel,
    PersPopoutChecked,
    PresentBoxChecked,
    BackgroundModeChecked,
    VolumeCeiling,
};

// The stored key and the names the driver calls its getter and setter by. Keys are kept
// exactly as stored files have them, misspellings included.
struct PrefEntry {
    Pref pref;
    std::string_view key;
    std::string_view getter;
    std::string_view setter;
};

inline constexpr std::array<PrefEntry, 18> kPrefTable{{
    {Pref::Points, "points", "GetPoints", "SetPoints"},
    {Pref::BackgroundMusic, "isBackgroundMusicEnabled", "GetBackgroundMusic", "SetBackgroundMusic"},
    {Pref::Autoplay, "isAutoplayOn", "GetAutoplay", "SetAutoplay"},
    {Pref::Relaxing, "isRelaxingMusicOn", "GetRelaxing", "SetRelaxing"},
    {Pref::Intro, "isIntroOptionActive", "GetIntro", "SetIntro"},
    {Pref::LockScreen, "isLockScreenActive", "GetLockScreen", "SetLockScreen"},
    {Pref::Tutorial, "isTutorialBeenPlayed", "GetTutorial", "SetTutorial"},
    {Pref::Lullaby, "lullabyChoosen", "GetLullaby", "SetLullaby"},
    {Pref::SharedOnce, "isSharedOnce", "GetSharedOnce", "SetSharedOnce"},
    {Pref::IsRated, "isRated", "GetIsRated", "SetIsRated"},
    {Pref::ActiveProfileIndex, "activeProfileIndex", "GetActiveProfileIndex", "SetActiveProfileIndex"},
    {Pref::NewStuffPanel, "isNewStuffPanelShownOnce23", "GetNewStuffPanel", "SetNewStuffPanel"},
    {Pref::DropsPanel, "isDropsPanelShownOnce", "GetDropsPanel", "SetDropsPanel"},
    {Pref::SilentWarningPanel, "isSilentWarningPanelShownOnce", "GetSilentWarningPanel", "SetSilentWarningPanel"},
    {Pref::PersPopoutChecked, "isPersBookPopoutChecked", "GetPersPopoutChecked", "SetPersPopoutChecked"},
    {Pref::PresentBoxChecked, "isPresentBoxPopoutChecked", "GetPresentBoxChecked", "SetPresentBoxChecked"},
    {Pref::BackgroundModeChecked, "isBackgroudPopoutChecked", "GetBackgroundModeChecked", "SetBackgroundModeBoxChecked"},
    {Pref::VolumeCeiling, "volumeCeiling", "GetVolumeCeiling", "SetVolumeCeiling"},
}};

constexpr std::string_view prefKey(Pref pref) { return kPrefTable[static_cast<std::size_t>(pref)].key; }

class Preferences {
public:
    explicit Preferences(PreferenceStore& store) : store_(&store) {}

    bool has(Pref pref) const;
    std::int32_t get(Pref pref) const;
    void set(Pref pref, std::int32_t value);
    // The share reward: the drops and "isSharedOnce" = 1 in one write, so that a crash can
    // neither lose the reward nor let it be given twice.
    void setPointsAndSharedOnce(std::int32_t points);

private:
    PreferenceStore* store_;
};

// The preferences of the engine the component runs in.
Preferences preferencesOf(const Component& component);

}  // namespace bk
