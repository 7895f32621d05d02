// A kind's list: one row per catalogue entry, the current choice ticked, the entries the
// gender filter leaves out hidden, and the typed-prefix search of the name lists.
#include <string>

#include "audio/AudioDataManager.h"
#include "common/NameSearch.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "common/TileLook.h"
#include "screens/profile_form/EntityCatalogue.h"
#include "screens/profile_form/EntityKinds.h"
#include "screens/profile_form/NewProfilePanel.h"

namespace bk {

// entityButtonIndex holds a form row here and is copied into currentEntityType before the list
// opens, because OnClickAddEntityIndexToProfileIndex later reads the same field as a position in
// the list.
void NewProfilePanel::OnClickButtonSetActiveEntityPanel() {
    if (!profileform::IsKind(entityButtonIndex)) {
        Log::warning("NewProfilePanel: no list for row " + std::to_string(entityButtonIndex));
        return;
    }
    if (!dataManager || !audioDataManager || !entityListPanel) return;
    currentEntityType = static_cast<EntitiesEnum>(entityButtonIndex);
    tile::show(entityListPanel, true);
    currentProfileIndex = IsEditing() ? dataManager->editProfileIndex : dataManager->activeProfileIndex;
    // CreateListRows only appends, so the rows of an earlier list have to go first; otherwise a
    // row's index would no longer match its catalogue entry.
    DestroyListRows();
    CreateListRows();
    tile::setText(entityListTitle, profileform::ListTitle(currentEntityType, genderType));
    bool search = profileform::HasSearch(currentEntityType);
    tile::show(inputField, search);
    tile::show(sendNewNameButton, search);
    // Comes after currentEntityType is set, since the placeholder depends on whether the new kind
    // has a search.
    SetSearchText("");
    ScrollToTop(entityScrollView);
}

// Builds a row for every entry, also for those the gender filter leaves out, and hides the latter
// instead of skipping them. That keeps a row's position equal to its catalogue index, which the
// click handler and ApplySearch rely on.
void NewProfilePanel::CreateListRows() {
    if (!entityRowTemplate || !svContentObject) {
        Log::error("NewProfilePanel: the list has no row template or no content");
        return;
    }
    profileform::EntityCatalogue catalogue(*audioDataManager, currentEntityType);
    Profile* profile = FormProfile();
    // -1 stands for no current choice when the form has no profile.
    std::int32_t current = profile ? profileform::FieldOf(*profile, currentEntityType) : -1;
    bool search = profileform::HasSearch(currentEntityType);
    int count = catalogue.size();
    childrenObjectsInSv.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Element* row = scene().instantiate(*entityRowTemplate, *svContentObject);
        childrenObjectsInSv.push_back(row);
        WireListRow(i, *row);
        std::string text = catalogue.textAt(i);
        tile::show(row->find("CheckIcon"), catalogue.idAt(i) == current);
        row->setActive(catalogue.isOffered(i, genderType));
        // Lowered once here so that a keystroke only has to compare. The copy must be taken before
        // the next line moves the text away.
        if (search) loweredRowTexts_.push_back(LowerCroatian(text));
        tile::setText(row->find("Text"), std::move(text));
    }
}

// The position is handed over first, because the second action takes no argument and reads the
// chosen entry from entityButtonIndex.
void NewProfilePanel::WireListRow(int position, Element& row) {
    tile::onClick(&row, {tile::code([this, position] { ReturnButtonIndex(position); }),
                         tile::code([this] { OnClickAddEntityIndexToProfileIndex(); })});
}

void NewProfilePanel::OnClickAddEntityIndexToProfileIndex() {
    if (!audioDataManager) return;
    profileform::EntityCatalogue catalogue(*audioDataManager, currentEntityType);
    int i = entityButtonIndex;
    // The range is tested before isOffered is asked, and a hidden entry is refused even if its
    // position arrives some other way than a click.
    if (i < 0 || i >= catalogue.size() || !catalogue.isOffered(i, genderType)) {
        Log::warning("NewProfilePanel: entry " + std::to_string(i) + " is not offered in this list");
        return;
    }
    Profile* profile = FormProfile();
    if (!profile) return;
    profileform::FieldOf(*profile, currentEntityType) = catalogue.idAt(i);
    SetRowValue(currentEntityType, catalogue.textAt(i));
    // Only a new profile tracks its choices: confirm turns on with the choice that completes it.
    // When editing, PrepareForEditing has already enabled confirm.
    if (!IsEditing()) {
        ChosenFlag(currentEntityType) = true;
        if (IsComplete()) SetConfirmEnabled(true);
    }
    OnClickCloseEntityListPanel();
}

void NewProfilePanel::OnChangeValueInputFieldSeachingNames() {
    if (inputField && inputField->input) ApplySearch(inputField->input->text);
}

// A row shows when the gender filter offers it and its lower-cased name starts with the
// lower-cased search; an empty search shows every offered row.
void NewProfilePanel::ApplySearch(const std::string& search) {
    tile::show(placeholderText, search.empty() && profileform::HasSearch(currentEntityType));
    // Lowered texts exist only for kinds with a search, so in other lists the sizes differ and the
    // rows stay as CreateListRows left them. Equal sizes also make index i valid in both vectors.
    if (!audioDataManager || loweredRowTexts_.size() != childrenObjectsInSv.size()) return;
    profileform::EntityCatalogue catalogue(*audioDataManager, currentEntityType);
    // Both sides are lowered, so typing "Mar" becomes "mar" and keeps a row stored as "marko",
    // while "ana" is hidden.
    std::string lowered = LowerCroatian(search);
    for (std::size_t i = 0; i < childrenObjectsInSv.size(); ++i) {
        bool offered = catalogue.isOffered(static_cast<int>(i), genderType);
        childrenObjectsInSv[i]->setActive(offered && LoweredStartsWith(loweredRowTexts_[i], lowered));
    }
}

// Sets the text and placeholder without filtering the rows; its callers have either just built
// them all or are about to destroy them.
void NewProfilePanel::SetSearchText(const std::string& text) {
    if (inputField && inputField->input) inputField->input->text = text;
    tile::show(placeholderText, text.empty() && profileform::HasSearch(currentEntityType));
}

void NewProfilePanel::OnClickCloseEntityListPanel() {
    SetSearchText("");
    DestroyListRows();
    tile::show(entityListPanel, false);
}

// Both vectors are emptied together because they share their indexes, and no pointer to a
// destroyed row may stay behind.
void NewProfilePanel::DestroyListRows() {
    for (Element* row : childrenObjectsInSv) scene().destroy(row);
    childrenObjectsInSv.clear();
    loweredRowTexts_.clear();
}

}  // namespace bk
