// The form's fourteen rows: labels and values, which rows a child sees, the gender box and
// when a new profile is complete.
#include <array>
#include <string>

#include "audio/AudioDataManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "model/DataManager.h"
#include "common/TileLook.h"
#include "screens/profile_form/EntityCatalogue.h"
#include "screens/profile_form/EntityKinds.h"
#include "screens/profile_form/NewProfilePanel.h"

namespace bk {

namespace {

using Flag = bool NewProfilePanel::*;
// Indexed by the number of the kind, so the order here must follow EntitiesEnum. A missing entry
// would still compile and leave a null member pointer at the end of the array.
constexpr std::array<Flag, profileform::kKinds> kChosenFlags{
    &NewProfilePanel::button0_name_isChanged,
    &NewProfilePanel::button1_hair_isChanged,
    &NewProfilePanel::button2_happyThought_isChanged,
    &NewProfilePanel::button3_favoriteSport_isChanged,
    &NewProfilePanel::button4_favoriteToy_isChanged,
    &NewProfilePanel::button5_favoriteFood_isChanged,
    &NewProfilePanel::button6_momName_isChanged,
    &NewProfilePanel::button7_dadName_isChanged,
    &NewProfilePanel::button8_bestFriendName_isChanged,
    &NewProfilePanel::button9_secondBestFriendName_isChanged,
    &NewProfilePanel::button10_loveInterestName_isChanged,
    &NewProfilePanel::button11_loveInterestHair_isChanged,
    &NewProfilePanel::button12_jobName_isChanged,
    &NewProfilePanel::button13_eyeColor_isChanged,
};

// Does no range check; the loops that call it keep k below profileform::kKinds.
EntitiesEnum KindAt(int k) { return static_cast<EntitiesEnum>(k); }

}  // namespace

// Expects genderType to be set already, as the gender box and the labels are drawn from it. The
// empty values bring up each row's hint.
void NewProfilePanel::PrepareForCreation() {
    SetGenderBox();
    for (int k = 0; k < profileform::kKinds; ++k) SetRowValue(KindAt(k), "");
    SetRowLabels();
    ClearChosenFlags();
    // Stays off until a choice in one of the lists makes IsComplete() true.
    SetConfirmEnabled(false);
}

void NewProfilePanel::PrepareForEditing() {
    tile::show(chooseGenderPanel, false);
    tile::show(profileForm, true);
    currentProfileIndex = dataManager->editProfileIndex;
    Profile* profile = FormProfile();
    if (!profile) {
        SetConfirmEnabled(false);
        return;
    }
    // Taken before the form is filled, so it holds the values as they stood on opening, ahead of
    // anything chosen in a list.
    temporaryProfile = *profile;
    // The child's name decides the gender, whatever the stored gender says.
    const Name* name = audioDataManager ? audioDataManager->GetProfileNameObject(profile->nameIndex) : nullptr;
    // Falls back to Male when the audio data or the name is missing. It has to be settled before
    // the calls below, since the box, the visible rows and the labels all read genderType.
    genderType = name ? profileform::GenderOf(name->gender) : GenderEnum::Male;
    SetGenderBox();
    ShowRows();
    FillRowValues(*profile);
    SetRowLabels();
    // An existing profile may be confirmed at once: neither IsComplete() nor the chosen flags are
    // consulted when editing.
    SetConfirmEnabled(true);
}

// A boy sees all fourteen rows, a girl all but the sport and the toy.
void NewProfilePanel::ShowRows() {
    // Bounded by both counts, so a layout with fewer rows than kinds is not read past its end and
    // surplus rows are left alone.
    for (std::size_t k = 0; k < entityRows.size() && k < profileform::kKinds; ++k)
        tile::show(entityRows[k], profileform::IsRowShown(KindAt(static_cast<int>(k)), genderType));
    tile::show(profileForm, true);
}

void NewProfilePanel::SetGenderBox() {
    bool girl = genderType == GenderEnum::Female;
    tile::show(genderBox, true);
    tile::setColor(genderBox, girl ? tile::kGirls : tile::kBoys);
    if (genderBox) tile::setText(genderBox->find("Text"), girl ? "CURA" : "DEČKO");
}

void NewProfilePanel::SetRowLabels() {
    for (std::size_t k = 0; k < entityRows.size() && k < profileform::kKinds; ++k) {
        if (!entityRows[k]) continue;
        tile::setText(entityRows[k]->find("Text"), profileform::FormLabel(KindAt(static_cast<int>(k)), genderType));
    }
}

// Value and hint exclude each other: an empty text shows the hint, any other text hides it. A kind
// without a row in the layout is ignored, so callers may loop over all kinds.
void NewProfilePanel::SetRowValue(EntitiesEnum kind, const std::string& text) {
    auto k = static_cast<std::size_t>(kind);
    if (k >= entityRows.size() || !entityRows[k]) return;
    tile::setText(entityRows[k]->find("Button/Text"), text);
    tile::show(entityRows[k]->find("Button/Hint"), text.empty());
}

// Looks each value up by the id stored in the profile, not by list position. An id the catalogue
// does not know is logged and shown as an empty row with its hint, while the stored id stays
// untouched.
void NewProfilePanel::FillRowValues(Profile& profile) {
    if (!audioDataManager) return;
    for (int k = 0; k < profileform::kKinds; ++k) {
        EntitiesEnum kind = KindAt(k);
        std::int32_t id = profileform::FieldOf(profile, kind);
        auto text = profileform::EntityCatalogue(*audioDataManager, kind).textOfId(id);
        if (!text) Log::warning("NewProfilePanel: no entry with id " + std::to_string(id) + " for row " + std::to_string(k));
        SetRowValue(kind, text.value_or(""));
    }
}

// Needed before each new profile, or choices made for an earlier one would count towards
// IsComplete().
void NewProfilePanel::ClearChosenFlags() {
    for (Flag flag : kChosenFlags) this->*flag = false;
}

// Returns a reference so that the caller can set the flag as well as read it. The index is not
// checked: kind must lie between 0 and kKinds - 1.
bool& NewProfilePanel::ChosenFlag(EntitiesEnum kind) { return this->*kChosenFlags[static_cast<std::size_t>(kind)]; }

// A boy needs all fourteen kinds, a girl all but the sport, the toy and the food.
bool NewProfilePanel::IsComplete() {
    // Asks IsRequired, not IsRowShown: the two rules are separate, so a visible row may stay empty
    // in a complete profile. The first required kind without a choice ends the search.
    for (int k = 0; k < profileform::kKinds; ++k) {
        if (profileform::IsRequired(KindAt(k), genderType) && !ChosenFlag(KindAt(k))) return false;
    }
    return true;
}

void NewProfilePanel::SetConfirmEnabled(bool enabled) { tile::setInteractable(confirmButton, enabled); }

}  // namespace bk
