#pragma once
// One getter and one setter per preference key. Booleans are stored as 1 or 0; a getter
// gives 0 for a key the store does not hold. Every setter reaches the disk at once.

#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"

namespace bk {

class PreferenceStore;

// Also a component on "ScriptsManager", so that the driver can reach the pairs.
class PlayerPrefsManager final : public Component {
public:
    std::string_view typeName() const override { return "PlayerPrefsManager"; }
    void describe(Inspector& in) override;

    static std::int32_t GetPoints();
    static void SetPoints(std::int32_t value);
    static std::int32_t GetBackgroundMusic();
    static void SetBackgroundMusic(std::int32_t value);
    static std::int32_t GetAutoplay();
    static void SetAutoplay(std::int32_t value);
    static std::int32_t GetRelaxing();
    static void SetRelaxing(std::int32_t value);
    static std::int32_t GetIntro();
    static void SetIntro(std::int32_t value);
    static std::int32_t GetLockScreen();
    static void SetLockScreen(std::int32_t value);
    static std::int32_t GetTutorial();
    static void SetTutorial(std::int32_t value);
    static std::int32_t GetLullaby();
    static void SetLullaby(std::int32_t value);
    static std::int32_t GetSharedOnce();
    static void SetSharedOnce(std::int32_t value);
    // The share reward: the drops and "isSharedOnce" = 1 in one write, so that a crash can
    // neither lose the reward nor let it be given twice.
    static void SetPointsAndSharedOnce(std::int32_t points);
    static std::int32_t GetIsRated();
    static void SetIsRated(std::int32_t value);
    static std::int32_t GetActiveProfileIndex();
    static void SetActiveProfileIndex(std::int32_t value);
    static std::int32_t GetNewStuffPanel();
    static void SetNewStuffPanel(std::int32_t value);
    static std::int32_t GetDropsPanel();
    static void SetDropsPanel(std::int32_t value);
    static std::int32_t GetSilentWarningPanel();
    static void SetSilentWarningPanel(std::int32_t value);
    static std::int32_t GetPersPopoutChecked();
    static void SetPersPopoutChecked(std::int32_t value);
    static std::int32_t GetPresentBoxChecked();
    static void SetPresentBoxChecked(std::int32_t value);
    static std::int32_t GetBackgroundModeChecked();
    static void SetBackgroundModeBoxChecked(std::int32_t value);
    static std::int32_t GetVolumeCeiling();
    static void SetVolumeCeiling(std::int32_t value);

    // The store of the running engine.
    static PreferenceStore& store();
};

// The key strings, exactly as stored.
namespace prefkeys {
inline constexpr std::string_view points = "points";
inline constexpr std::string_view backgroundMusic = "isBackgroundMusicEnabled";
inline constexpr std::string_view autoplay = "isAutoplayOn";
inline constexpr std::string_view relaxing = "isRelaxingMusicOn";
inline constexpr std::string_view intro = "isIntroOptionActive";
inline constexpr std::string_view lockScreen = "isLockScreenActive";
inline constexpr std::string_view tutorial = "isTutorialBeenPlayed";
inline constexpr std::string_view lullaby = "lullabyChoosen";
inline constexpr std::string_view sharedOnce = "isSharedOnce";
inline constexpr std::string_view isRated = "isRated";
inline constexpr std::string_view activeProfileIndex = "activeProfileIndex";
inline constexpr std::string_view newStuffPanel = "isNewStuffPanelShownOnce23";
inline constexpr std::string_view dropsPanel = "isDropsPanelShownOnce";
inline constexpr std::string_view silentWarningPanel = "isSilentWarningPanelShownOnce";
inline constexpr std::string_view persPopout = "isPersBookPopoutChecked";
inline constexpr std::string_view presentBox = "isPresentBoxPopoutChecked";
inline constexpr std::string_view backgroundMode = "isBackgroudPopoutChecked";
inline constexpr std::string_view volumeCeiling = "volumeCeiling";
}  // namespace prefkeys

}  // namespace bk
