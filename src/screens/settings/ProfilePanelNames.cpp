// The name catalogue: every first name the app can say, a typed-prefix search over them, and
// the mail asking for a name that is missing.
#include <string>

#include "audio/AudioDataManager.h"
#include "common/ContactAddress.h"
#include "common/MailLink.h"
#include "common/NameSearch.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "common/TileLook.h"
#include "screens/settings/ProfilePanel.h"
#include "common/MailToMakers.h"

namespace bk {

namespace {
constexpr const char* kNameRequestSubject = "Zahtjev novog imena u aplikaciji Bajkolin";
constexpr const char* kNameRequestBody =
    "Dragi tvorci Bajkoline, molim / o da u odabir imena ubacite sljedeće(a) ime(na): IME / SPOL";
}  // namespace

// Built at the first opening in a run, then reused with whatever search was typed.
void ProfilePanel::OnClickSetActiveAllNamesPanel() {
    // Showing comes before the built check, so a later opening stops at the next line and finds
    // the rows as the last search left them.
    tile::show(allNamesPanel, true);
    if (allNamesListInstantiated) return;
    BuildNameRows();
    allNamesListInstantiated = true;
    // Filters the fresh rows once, so text already in the field applies to them and the
    // placeholder matches it.
    OnChangeValueInputFieldSeachingNames();
}

// Each pass of the loop adds one row and one lower-cased name, so index i means the same name in
// both lists. The search relies on that pairing; sorting or skipping in only one of them would
// hide the wrong rows.
void ProfilePanel::BuildNameRows() {
    if (!audioDataManager || !svNamesContentObject || !nameRowTemplate) {
        Log::error("ProfilePanel: the name catalogue cannot be built (no names, container or row template)");
        return;
    }
    const auto& names = audioDataManager->names;
    allObjectsInSvNames.clear();
    loweredNames_.clear();
    allObjectsInSvNames.reserve(names.size());
    loweredNames_.reserve(names.size());
    for (const Name& name : names) {
        Element* row = scene().instantiate(*nameRowTemplate, *svNamesContentObject);
        tile::setText(row->get("Text"), name.name);
        allObjectsInSvNames.push_back(row);
        loweredNames_.push_back(LowerCroatian(name.name));
    }
    childrenObjectsInSvNames = allObjectsInSvNames;
}

void ProfilePanel::OnClickCloseAllNamesPanel() { tile::show(allNamesPanel, false); }

void ProfilePanel::OnChangeValueInputFieldSeachingNames() {
    // A missing field or input counts as an empty search, which shows every row.
    std::string search = inputField && inputField->input ? inputField->input->text : std::string();
    tile::show(placeholderText, search.empty());
    // Search and names go through the same lowering, so case does not matter: "AN" becomes "an"
    // and keeps the row of "Ana".
    ShowNamesStartingWith(LowerCroatian(search));
}

// Both genders: the catalogue is for looking, not for choosing.
void ProfilePanel::ShowNamesStartingWith(const std::string& search) {
    // Before the rows are built both lists are empty and nothing happens. Rows are only hidden, so
    // a shorter search brings them back.
    for (std::size_t i = 0; i < childrenObjectsInSvNames.size() && i < loweredNames_.size(); ++i) {
        childrenObjectsInSvNames[i]->setActive(search.empty() || LoweredStartsWith(loweredNames_[i], search));
    }
}

// ---- A missing name -----------------------------------------------------------------------

void ProfilePanel::OnClickOpenSendNewNamePanel() { tile::show(sendNewNamePanel, true); }

void ProfilePanel::OnClickCloseSendNewNamePanel() { tile::show(sendNewNamePanel, false); }

void ProfilePanel::OnClickSendNewName() {
    OpenMailToMakers(*this, kNameRequestSubject, kNameRequestBody);
}

}  // namespace bk
