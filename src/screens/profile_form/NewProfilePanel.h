#pragma once
// The profile form: a parent creates a child profile (gender first, then the fourteen
// words from their lists) or changes one, confirms or cancels, deletes a profile, or mails
// a request for a missing name. The settings screen opens it and is refreshed when it closes.
//
// Entry contract, set by the settings screen before showing the form:
//   create: a blank profile appended, temporaryProfileIndex = the previous active profile,
//           activeProfileIndex = the new one, isEditProfile clear;
//   edit:   isEditProfile set, editProfileIndex = the profile.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "records/Enums.h"
#include "records/Profile.h"

namespace bk {

class AudioDataManager;
class DataManager;
class Element;
class ProfilePanel;
class XmlManager;

class NewProfilePanel final : public Component {
public:
    std::string_view typeName() const override { return "NewProfilePanel"; }
    void describe(Inspector& in) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // ---- State of the form ---------------------------------------------------------------
    GenderEnum genderType = GenderEnum::Male;
    EntitiesEnum currentEntityType = EntitiesEnum::Name;
    std::int32_t entityButtonIndex = 0;
    std::int32_t currentProfileIndex = 0;
    Profile temporaryProfile;
    // In creation, which kinds have been chosen (one per EntitiesEnum value).
    bool button0_name_isChanged = false;
    bool button1_hair_isChanged = false;
    bool button2_happyThought_isChanged = false;
    bool button3_favoriteSport_isChanged = false;
    bool button4_favoriteToy_isChanged = false;
    bool button5_favoriteFood_isChanged = false;
    bool button6_momName_isChanged = false;
    bool button7_dadName_isChanged = false;
    bool button8_bestFriendName_isChanged = false;
    bool button9_secondBestFriendName_isChanged = false;
    bool button10_loveInterestName_isChanged = false;
    bool button11_loveInterestHair_isChanged = false;
    bool button12_jobName_isChanged = false;
    bool button13_eyeColor_isChanged = false;

    // ---- Elements of the layout ----------------------------------------------------------
    std::vector<Element*> entityRows;  // by kind 0..13: "Text" label, "Button" with "Text" value
    Element* profileForm = nullptr;    // the rows' scroll view, confirm and delete
    Element* formScrollView = nullptr;
    Element* confirmButton = nullptr;
    Element* deleteButton = nullptr;
    Element* genderBox = nullptr;
    Element* chooseGenderPanel = nullptr;
    Element* entityListPanel = nullptr;
    Element* entityListTitle = nullptr;
    Element* entityScrollView = nullptr;
    Element* svContentObject = nullptr;  // where list rows are created
    Element* entityRowTemplate = nullptr;
    Element* inputField = nullptr;
    Element* placeholderText = nullptr;
    Element* sendNewNameButton = nullptr;  // opens sendNewNamePanel from a name list
    std::vector<Element*> childrenObjectsInSv;  // list rows, row i = catalogue entry i
    Element* deleteProfilePanel = nullptr;
    Element* sendNewNamePanel = nullptr;

    // ---- Controls ------------------------------------------------------------------------
    void OnClickCreateMaleProfile();
    void OnClickCreateFemaleProfile();
    void OnClickCloseChooseGenderPanel();
    // First action of every form row (its kind) and list row (its position).
    void ReturnButtonIndex(int index);
    void OnClickButtonSetActiveEntityPanel();
    void OnClickAddEntityIndexToProfileIndex();
    void OnChangeValueInputFieldSeachingNames();
    void OnClickCloseEntityListPanel();
    void OnClickCreateProfileAudioData();
    void OnClickCloseProfileCreationPanel();
    void OnClickOpenDeleteProfilePanel();
    void OnClickDeleteProfile();
    void OnClickCloseDeleteProfilePanel();
    void OnClickOpenSendNewNamePanel();
    void OnClickSendNewName();
    void OnClickCloseSendNewNamePanel();

    // Managers, found on "ScriptsManager" at first load, and the settings screen.
    DataManager* dataManager = nullptr;
    XmlManager* xmlManager = nullptr;
    AudioDataManager* audioDataManager = nullptr;
    ProfilePanel* profilePanel = nullptr;

private:
    // NewProfilePanel.cpp: showing, confirming, cancelling, closing.
    void TakeManagers();
    void WireFormRows();
    void EnterEditing();
    void EnterCreation();
    void ShowDeleteButton(bool enabled);
    void ScrollToTop(Element* scrollView);
    void ChooseGender(GenderEnum gender);
    void CancelCreation();
    void ReleaseWordsLoadedAtOpening();
    // Loads the active child's words, rebuilds the favourites for it, hands it the
    // personalised stories and re-titles them.
    void ActivateProfileWordsAndStories();
    void FinishAndHide();
    Profile* FormProfile();

    // NewProfilePanelRows.cpp: the form's rows, gender box and completeness.
    void PrepareForCreation();
    void PrepareForEditing();
    void ShowRows();
    void SetGenderBox();
    void SetRowLabels();
    void SetRowValue(EntitiesEnum kind, const std::string& text);
    void FillRowValues(Profile& profile);
    void ClearChosenFlags();
    bool& ChosenFlag(EntitiesEnum kind);
    bool IsComplete();
    void SetConfirmEnabled(bool enabled);

    // NewProfilePanelLists.cpp: a kind's list, choosing from it, the name search.
    void CreateListRows();
    void WireListRow(int position, Element& row);
    void ApplySearch(const std::string& search);
    void SetSearchText(const std::string& text);
    void DestroyListRows();

    // NewProfilePanelDelete.cpp.
    void DeleteEditedProfile();

    bool IsEditing() const;

    // Whose words were loaded when the form opened: they are released on confirm.
    Profile loadedAtOpening_;
    // In creation, the position of the blank profile the settings screen appended.
    int createdProfileIndex_ = -1;
    // Lower-cased texts of the open list's rows, for the search.
    std::vector<std::string> loweredRowTexts_;
};

}  // namespace bk
