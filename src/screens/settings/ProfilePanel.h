#pragma once
// The settings screen: the options tab (switches, lullaby choice, replays, document links) and
// the profiles tab (the child profiles and the name catalogue).

#include <cstdint>
#include <string>
#include <vector>

#include "common/AdultGate.h"
#include "engine/scene/component.h"
#include "records/Enums.h"

namespace bk {

class Element;
class DataManager;
class AudioManager;
class AudioDataManager;
class XmlManager;
class ListeningHistoryManager;

class ProfilePanel final : public Component {
public:
    std::string_view typeName() const override { return "ProfilePanel"; }
    void describe(Inspector& in) override;
    void awake() override;
    void onEnable() override;
    void update(float dt) override;
    void onDisable() override;
    void onApplicationQuit() override;

    // ---- Options tab ---------------------------------------------------------------------
    // Switches; each shows its state on its child "Image". The power saver's switch has no
    // field: its picture is found below `optionsPanel`.
    Element* backgroundMusicButton = nullptr;
    Element* autoplayButton = nullptr;
    Element* relaxingMusicButton = nullptr;
    Element* introButton = nullptr;
    // Lullaby buttons; the chosen one's child "Image" shows the filled mark.
    Element* shortLulButton = nullptr;
    Element* longLulButton = nullptr;
    Element* soloGuitarLulButton = nullptr;
    Element* dreamWorldLulButton = nullptr;
    Element* pointsText = nullptr;
    Element* pointsTextProfilePanel = nullptr;
    Element* firstLink = nullptr;
    Element* secondLink = nullptr;
    Element* parentalControlPanel = nullptr;
    // The volume ceiling (percent of full scale), its shown value and the lock that opens the gate.
    Element* volumeCeilingSlider = nullptr;
    Element* volumeCeilingText = nullptr;
    Element* volumeCeilingLockButton = nullptr;

    // ---- Tabs ----------------------------------------------------------------------------
    Element* optionsPanel = nullptr;
    Element* namingPanel = nullptr;
    Element* tabOptionsButton = nullptr;
    Element* tabNamingButton = nullptr;
    Element* tabOptionsUnderbar = nullptr;
    Element* tabNamingUnderbar = nullptr;
    Element* tabListeningButton = nullptr;
    Element* tabListeningUnderbar = nullptr;

    // ---- Listening tab (ProfilePanelListening.cpp) ---------------------------------------
    Element* listeningPanel = nullptr;
    Element* listeningChart = nullptr;  // the bars of the last kChartDays days, today last
    static constexpr int kChartDays = 14;
    static constexpr int kMostHeardShown = 5;

    // ---- Profiles tab --------------------------------------------------------------------
    Element* profileListScrollView = nullptr;
    Element* svContentObject = nullptr;  // "Viewport/Content/ProfilesList" of the list
    Element* profileRowTemplate = nullptr;
    std::vector<Element*> allObjectsInSv;
    std::vector<Element*> childrenObjectsInSv;
    Element* addNewEntityButton = nullptr;
    Element* newProfilePanel = nullptr;
    Element* mainMenu = nullptr;

    // ---- Name catalogue ------------------------------------------------------------------
    Element* allNamesPanel = nullptr;
    Element* allNamesListScrollView = nullptr;
    Element* svNamesContentObject = nullptr;  // "Viewport/Content" of the catalogue list
    Element* nameRowTemplate = nullptr;
    std::vector<Element*> allObjectsInSvNames;
    std::vector<Element*> childrenObjectsInSvNames;
    bool allNamesListInstantiated = false;
    Element* inputField = nullptr;
    Element* placeholderText = nullptr;
    Element* sendNewNamePanel = nullptr;

    // ---- Screen state --------------------------------------------------------------------
    bool isLullabieListening = false;
    std::int32_t buttonIndexOnCLick = 0;
    bool isFirstLinkClicked = false;
    bool isSecondLinkClicked = false;
    bool isVolumeCeilingClicked = false;   // the unlock waits behind the gate
    bool isVolumeCeilingUnlocked = false;  // the gate passed on this showing
    bool isSaveBackupClicked = false;     // the family's backup waits behind the gate
    bool isRestoreBackupClicked = false;

    // ---- Options (ProfilePanelOptions.cpp) -----------------------------------------------
    void OnClickBackgroundMusic();
    void OnClickAutoplay();
    void OnClickRelaxingMusic();
    void OnClickLockScreenOption();
    void OnClickIntroButton();
    void OnClickShortLulButton();
    void OnClicLongLulButton();
    void OnClickSoloGuitarLulButton();
    void OnClickDreamWorldLulButton();
    // Stores the six settings; also removes the profile rows.
    void SaveProfileSettings();

    // ---- Tabs and leaving (ProfilePanel.cpp) ---------------------------------------------
    void OnClickTabOptions();
    void OnClickTabNaming();
    void OnClickTabListening();
    // Fills the listening tab for the active child (its chart, the week, the most heard).
    void ShowListening();
    void OnClickTabOptionsWithoutRemovingProfileListPanel();
    void OnClickStartTutorialAgain();
    void OnClickStartBackgorundModeTutorialAgain();
    void BackToMainMenu();

    // ---- Profiles (ProfilePanelProfiles.cpp) ---------------------------------------------
    // Builds the profile list, then names and colours its rows.
    void InstantiateEntityList();
    void InitializeEntityList();
    void ReturnButtonIndex(std::int32_t index);
    void OnClickSetActiveProfileIndex();
    void OnClickOpenEditProfilePanel();
    void OnClickOpenNewProfilePanel();

    // ---- Name catalogue (ProfilePanelNames.cpp) ------------------------------------------
    void OnClickSetActiveAllNamesPanel();
    void OnClickCloseAllNamesPanel();
    void OnChangeValueInputFieldSeachingNames();
    void OnClickOpenSendNewNamePanel();
    void OnClickSendNewName();
    void OnClickCloseSendNewNamePanel();

    // ---- Document links (ProfilePanelLinks.cpp) ------------------------------------------
    void OPenFirstLink();
    void OpenSencondLink();
    void OnClickCloseParantelControlPanel();
    void OpenFirstLinkAfterParental();
    void OpenSecondLinkAfterParental();

    // ---- The family's backup (BackupPanel), behind the gate -----------------------------
    void OnClickSaveBackup();
    void OnClickRestoreBackup();

    // ---- Volume ceiling (ProfilePanelVolume.cpp) -----------------------------------------
    void OnClickUnlockVolumeCeiling();
    void UnlockVolumeCeilingAfterParental();
    void OnChangeVolumeCeiling();
    void OnEndDragVolumeCeiling();

    // Managers, found on "ScriptsManager" at first load.
    DataManager* dataManager = nullptr;
    AudioManager* audioManager = nullptr;
    AudioDataManager* audioDataManager = nullptr;
    XmlManager* xmlManager = nullptr;
    ListeningHistoryManager* listeningHistoryManager = nullptr;

private:
    void FindManagers();
    // Options.
    void ShowSwitchPictures();
    void ShowLullabyMarks(LullabiesEnum chosen);
    void ChooseLullaby(LullabiesEnum lullaby);
    void EndLullabyPreview();
    void StoreSettings();
    Element* LockScreenSwitch() const;
    // Tabs and leaving.
    enum class Tab { Options, Naming, Listening };
    void ShowTab(Tab tab);
    // Listening.
    void ShowListeningChart(const std::vector<float>& minutes, int today);
    void ShowMostHeard();
    std::string StoryTitle(int storyType, int storyId);
    bool ShowMainScreen();
    // Profiles.
    void RemoveProfileRows();
    void WireProfileRow(int index, Element& row);
    void ColourProfileRow(Element& row, bool active, bool girl);
    bool ActiveChildIsGirl();
    void ShowProfileForm();
    // Name catalogue.
    void BuildNameRows();
    void ShowNamesStartingWith(const std::string& search);
    // Document links.
    void OpenDocument(const char* settingKey);
    std::string SettingText(const char* key);
    void CheckAdultGate();
    void ShowGateInstruction(const char* text);
    // Volume ceiling.
    void ShowVolumeCeiling();
    void LockVolumeCeiling(bool locked);
    static constexpr const char* kGateOpensDocument =
        "Stavi dva prsta na zaslon, a zatim podigni <b>prvi</b> prst. Tada se otvara dokument.";
    static constexpr const char* kGateSavesBackup =
        "Stavi dva prsta na zaslon, a zatim podigni <b>prvi</b> prst. Tada se sprema sigurnosna kopija.";
    static constexpr const char* kGateRestoresBackup =
        "Stavi dva prsta na zaslon, a zatim podigni <b>prvi</b> prst. Tada se otvara kopija za vraćanje.";
    void ForgetWhatWaitsBehindGate();
    static constexpr const char* kGateUnlocksVolume =
        "Stavi dva prsta na zaslon, a zatim podigni <b>prvi</b> prst. Tada se otključava glasnoća.";

    AdultGate gate_;
    // The catalogue names lower-cased once, row by row, for the search.
    std::vector<std::string> loweredNames_;
};

}  // namespace bk
