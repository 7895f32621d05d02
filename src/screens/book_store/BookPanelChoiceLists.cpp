// The choice lists of the order page: rows built from the word catalogues, the gender rules,
// taking a row into the order, and the name search.

#include "audio/AudioDataManager.h"
#include "common/NameSearch.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "screens/book_store/BookPanel.h"
#include "screens/book_store/EntityGenderRule.h"
#include "common/TileLook.h"

namespace bk {

namespace {
// Field k of the form: the kind its list offers.
constexpr EntitiesEnum kFieldKinds[] = {EntitiesEnum::Name,           EntitiesEnum::MomName,
                                        EntitiesEnum::DadName,        EntitiesEnum::Hair,
                                        EntitiesEnum::BestFriendName, EntitiesEnum::SecondBestFriendName,
                                        EntitiesEnum::FavoriteSport,  EntitiesEnum::HappyThought,
                                        EntitiesEnum::JobName,        EntitiesEnum::FavoriteFood};

// Only the two friend kinds depend on the book's gender. A value outside the listed cases gives an
// empty header.
const char* ListHeader(EntitiesEnum kind, bool girlsBook) {
    switch (kind) {
        case EntitiesEnum::Name: return "Upiši ime";
        case EntitiesEnum::Hair: return "Boja kose";
        case EntitiesEnum::HappyThought: return "Sretna misao";
        case EntitiesEnum::FavoriteSport: return "Najdraži sport";
        case EntitiesEnum::FavoriteToy: return "Najdraža igračka";
        case EntitiesEnum::FavoriteFood: return "Najdraža hrana";
        case EntitiesEnum::MomName: return "Ime mame";
        case EntitiesEnum::DadName: return "Ime tate";
        case EntitiesEnum::BestFriendName:
        case EntitiesEnum::SecondBestFriendName:
            return girlsBook ? "Ime najbolje prijateljice" : "Ime najboljeg prijatelja";
        case EntitiesEnum::LoveInterestName: return "Ime simpatije";
        case EntitiesEnum::LoveInterestHair: return "Kosa simpatije";
        case EntitiesEnum::JobName: return "Što želi biti kad odraste";
        case EntitiesEnum::EyeColor: return "Boja očiju";
    }
    return "";
}

template <class T>
const T* At(const std::vector<T>& list, int i) {
    // An index outside the list, a negative one included, gives null, so callers test the pointer
    // instead of checking ranges themselves.
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

void ClearInputText(Element* field) {
    if (field && field->input) field->input->text.clear();
}
}  // namespace

// ---- Lists ------------------------------------------------------------------------------

void BookPanel::ReturnButtonIndex(int index) { entityButtonIndex = index; }

// entityButtonIndex must hold the field's number here, so ReturnButtonIndex has to run before
// this. Field 3, for example, opens the hair list. The same member later takes the number of the
// clicked row, so it cannot be relied on from one opening to the next. A number outside the form
// keeps the kind used last.
void BookPanel::OnClickButtonSetActiveEntityPanel() {
    if (entityButtonIndex >= 0 && entityButtonIndex < kChoiceFields) {
        currentEntityType = kFieldKinds[entityButtonIndex];
    }
    tile::show(entityListPanel, true);
    InstantiateEntityList();
    InitializeEntityList();
}

void BookPanel::InstantiateEntityList() {
    // Rows of the kind opened before go first, since the row lists are filled by appending.
    RemoveRows();
    Element* content = entityScrollView ? entityScrollView->get("Viewport/Content") : nullptr;
    if (!content || !entityRowTemplate || !audioDataManager) {
        Log::error("BookPanel: the choice list has no content, row template or catalogue");
        return;
    }
    // One row is made per catalogue entry, and from here on row i stands for entry i. Labels,
    // gender rule, search and TakeEntry all rest on that match, so rows may be hidden but not
    // reordered or left out.
    int count = audioDataManager->GetCurrentEntityListLenght(currentEntityType);
    for (int i = 0; i < count; ++i) {
        Element* row = scene().instantiate(*entityRowTemplate, *content);
        row->setActive(true);
    }
    for (std::size_t i = 0; i < content->childCount(); ++i) allObjectsInSv.push_back(content->child(i));
    childrenObjectsInSv = allObjectsInSv;
    for (std::size_t i = 0; i < childrenObjectsInSv.size(); ++i) {
        Element* row = childrenObjectsInSv[i];
        if (!row->button) row->button.emplace();
        Action record, take;
        // The index is copied into the action by value; capturing the loop variable by reference
        // would leave it dangling once the loop ends.
        int index = static_cast<int>(i);
        record.code = [this, index] { ReturnButtonIndex(index); };
        take.code = [this] { OnClickAddEntityIndexToProfileIndex(); };
        // The order matters: the first action stores the row's number in entityButtonIndex and the
        // second reads it to take the entry. Assigning the whole list also drops any actions the
        // template's button had.
        row->button->onClick = {record, take};
    }
    // The scroll view is reused for every kind, so it is set back from wherever the last list was
    // left.
    if (entityScrollView->scroll) entityScrollView->scroll->verticalPosition = 1;
}

// Works on the rows InstantiateEntityList has just made, so it must run after it. With no rows it
// still sets the header and the search field.
void BookPanel::InitializeEntityList() {
    bool girlsBook = book && book->personalizedGenderType != 0;
    tile::setText(chooseEntityText, ListHeader(currentEntityType, girlsBook));
    bool names = IsNameKind(currentEntityType);
    tile::show(inputField, names);
    tile::show(placeholderText, names);
    // Cleared for every kind, so a list without names does not keep the lowered names of an
    // earlier one.
    loweredNames_.clear();
    for (std::size_t i = 0; i < childrenObjectsInSv.size(); ++i) {
        tile::setText(childrenObjectsInSv[i]->get("Text"), EntryText(currentEntityType, static_cast<int>(i)));
    }
    if (names && audioDataManager) {
        // The names are lowered once per opening, in catalogue order, so that each keystroke of
        // the search only has to compare prefixes and loweredNames_[i] belongs to row i.
        for (const Name& n : audioDataManager->names) loweredNames_.push_back(LowerCroatian(n.name));
    }
    ApplyGenderRule();
}

// The label of entry i and also the text that goes into the order. A missing catalogue, an index
// out of range or a kind without a list here gives an empty string.
std::string BookPanel::EntryText(EntitiesEnum kind, int i) const {
    if (!audioDataManager) return {};
    const AudioDataManager& w = *audioDataManager;
    // All name kinds share one catalogue; which of them suit a field is decided by the gender
    // rule, not by separate lists.
    if (IsNameKind(kind)) return At(w.names, i) ? At(w.names, i)->name : std::string();
    const std::string* d = nullptr;
    switch (kind) {
        case EntitiesEnum::Hair:
        case EntitiesEnum::LoveInterestHair: d = At(w.hair, i) ? &At(w.hair, i)->description : nullptr; break;
        case EntitiesEnum::HappyThought: d = At(w.thoughts, i) ? &At(w.thoughts, i)->description : nullptr; break;
        case EntitiesEnum::FavoriteSport: d = At(w.sports, i) ? &At(w.sports, i)->description : nullptr; break;
        case EntitiesEnum::FavoriteToy: d = At(w.toys, i) ? &At(w.toys, i)->description : nullptr; break;
        case EntitiesEnum::FavoriteFood: d = At(w.foods, i) ? &At(w.foods, i)->description : nullptr; break;
        case EntitiesEnum::JobName: d = At(w.jobs, i) ? &At(w.jobs, i)->description : nullptr; break;
        case EntitiesEnum::EyeColor: d = At(w.eyeColors, i) ? &At(w.eyeColors, i)->description : nullptr; break;
        default: break;
    }
    return d ? *d : std::string();
}

// Only names and jobs carry a gender. No value means there is nothing to judge, and callers then
// leave the rule out.
std::optional<int> BookPanel::EntryGender(EntitiesEnum kind, int i) const {
    if (!audioDataManager) return std::nullopt;
    if (IsNameKind(kind)) {
        if (const Name* n = At(audioDataManager->names, i)) return n->gender;
    } else if (kind == EntitiesEnum::JobName) {
        if (const Job* j = At(audioDataManager->jobs, i)) return j->gender;
    }
    return std::nullopt;
}

void BookPanel::ApplyGenderRule() {
    // -1 stands for no book, as 0 already means a boys' book.
    int g = book ? book->personalizedGenderType : -1;
    for (std::size_t i = 0; i < childrenObjectsInSv.size(); ++i) {
        auto gender = EntryGender(currentEntityType, static_cast<int>(i));
        auto shows = gender ? GenderRuleShows(currentEntityType, g, *gender) : std::nullopt;
        // Without a verdict the row keeps the state it has. This method therefore does not undo an
        // earlier hiding by itself; ResetSearchPage shows all rows before calling it.
        if (shows) childrenObjectsInSv[i]->setActive(*shows);
    }
}

void BookPanel::OnClickAddEntityIndexToProfileIndex() {
    // Taking comes before closing: closing removes the rows, and TakeEntry would then reject every
    // index as out of range.
    TakeEntry(entityButtonIndex);
    OnClickCloseEntityListPanel();
}

// Finds the form field, order value and changed flag that belong to the open kind, then fills all
// three from entry i. A new kind on the form needs a case here and an entry in kFieldKinds.
void BookPanel::TakeEntry(int i) {
    struct Target {
        Element* field;
        std::string* value;
        bool* flag;
    };
    Target target{};
    switch (currentEntityType) {
        case EntitiesEnum::Name: target = {button0_name, &orderInfo.childName, &button0_name_isChanged}; break;
        case EntitiesEnum::MomName: target = {button1_momName, &orderInfo.momName, &button1_momName_isChanged}; break;
        case EntitiesEnum::DadName: target = {button2_dadName, &orderInfo.dadName, &button2_dadName_isChanged}; break;
        case EntitiesEnum::Hair: target = {button3_hair, &orderInfo.hairColor, &button3_hair_isChanged}; break;
        case EntitiesEnum::BestFriendName:
            target = {button4_bestFriendName, &orderInfo.bestFriendName, &button4_bestFriendName_isChanged};
            break;
        case EntitiesEnum::SecondBestFriendName:
            target = {button5_secondBestFriendName, &orderInfo.secondBestFriendName,
                      &button5_secondBestFriendName_isChanged};
            break;
        case EntitiesEnum::FavoriteSport:
            target = {button6_favoriteSport, &orderInfo.sportName, &button6_favoriteSport_isChanged};
            break;
        case EntitiesEnum::HappyThought:
            target = {button7_happyThought, &orderInfo.thought, &button7_happyThought_isChanged};
            break;
        case EntitiesEnum::JobName: target = {button8_jobName, &orderInfo.jobName, &button8_jobName_isChanged}; break;
        case EntitiesEnum::FavoriteFood:
            target = {button9_foodName, &orderInfo.foodName, &button9_foodName_isChanged};
            break;
        default: return;  // a kind the form has no field for
    }
    // entityButtonIndex may still hold a number that fits no row, so it is checked before the
    // order is touched.
    if (i < 0 || i >= static_cast<int>(childrenObjectsInSv.size())) {
        Log::warning("BookPanel: no list row " + std::to_string(i));
        return;
    }
    *target.value = EntryText(currentEntityType, i);
    SetChoice(target.field, *target.value);
    *target.flag = true;
    // Runs last, so the check sees both the new value and its flag.
    ValidateOrderForm();
}

void BookPanel::RemoveRows() {
    // Both lists hold the same rows, so only one is walked; going through the other too would
    // destroy each row twice.
    for (Element* row : childrenObjectsInSv) scene().destroy(row);
    allObjectsInSv.clear();
    childrenObjectsInSv.clear();
}

void BookPanel::OnClickCloseEntityListPanel() {
    // The search text is emptied so that the next list of names does not open with an old search
    // in its field.
    ClearInputText(inputField);
    tile::show(placeholderText, true);
    RemoveRows();
    tile::show(entityListPanel, false);
}

// ---- Name search ------------------------------------------------------------------------

void BookPanel::OnChangeValueInputFieldSeachingNames() {
    std::string search = inputField && inputField->input ? inputField->input->text : std::string();
    tile::show(placeholderText, search.empty());
    // An empty search is handled before the kind is looked at, so clearing the field brings the
    // rows back for any list.
    if (search.empty()) {
        ResetSearchPage();
        return;
    }
    if (!IsNameKind(currentEntityType)) return;
    std::string lowered = LowerCroatian(search);
    int g = book ? book->personalizedGenderType : -1;
    // Both bounds are needed: loweredNames_ is filled from the catalogue and the rows from the
    // scene, and the two sizes can differ when no rows could be made.
    for (std::size_t i = 0; i < childrenObjectsInSv.size() && i < loweredNames_.size(); ++i) {
        bool match = LoweredStartsWith(loweredNames_[i], lowered);
        auto gender = EntryGender(currentEntityType, static_cast<int>(i));
        auto rule = gender ? GenderRuleShows(currentEntityType, g, *gender) : std::nullopt;
        // A row has to match the typed beginning and pass the gender rule. An entry without a
        // verdict counts as allowed, so the prefix alone decides.
        childrenObjectsInSv[i]->setActive(match && rule.value_or(true));
    }
}

void BookPanel::ResetSearchPage() {
    // Rows hidden by the search are shown first, because the gender rule leaves rows without a
    // verdict as they are.
    for (Element* row : childrenObjectsInSv) row->setActive(true);
    ApplyGenderRule();
}

}  // namespace bk
