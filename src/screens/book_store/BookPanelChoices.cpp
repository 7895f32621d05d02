// The personalised choices of the order page: rows and labels by book and gender, and the
// pre-fill from the active child profile.

#include "audio/AudioDataManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "model/DataManager.h"
#include "screens/book_store/BookPanel.h"
#include "common/TileLook.h"

namespace bk {

namespace {
// Prepares the personalised rows of the order form for the current book and fills them from the
// active child profile. The reset comes first: it picks the rows, empties them together with the
// order's values, sets the labels and resets the changed flags. The pre-fill follows and writes
// each found word to both the row and orderInfo, so the two stay equal. Run the other way round,
// the reset would wipe the pre-filled words. Sport and job also go into free-text rows, where the
// parent's own typing is kept.
constexpr int kGirlsBook = 1, kBoysBook = 2;
}  // namespace

// ---- Rows for the book ------------------------------------------------------------------

void BookPanel::OnClickSetParametarBookOrderPanel() {
    if (!book) return;
    // The three calls below read book without a check of their own or work on what it shows, so
    // the test above has to stay in front.
    ShowChoiceRowsForBook();
    ClearChoices();
    SetChoiceLabels();
    bool choicesNeeded = book->isBookPersonalized;
    for (bool* flag : {&button0_name_isChanged, &button1_momName_isChanged, &button2_dadName_isChanged,
                       &button3_hair_isChanged, &button4_bestFriendName_isChanged,
                       &button5_secondBestFriendName_isChanged, &button6_favoriteSport_isChanged,
                       &button7_happyThought_isChanged, &button8_jobName_isChanged, &button9_foodName_isChanged}) {
        *flag = !choicesNeeded;
    }
    // Delivery data, payment, delivery kind and consents are asked for with every book, so these
    // start open in both cases.
    for (bool* flag : {&input_DOB_isChanged, &input_fullName_isChanged, &input_address_isChanged,
                       &input_city_isChanged, &input_email_isChanged, &input_mobile_isChanged,
                       &checkBox_payment_isChanged, &checkBox_delivery_isChanged, &checkBox_TOB_isChanged,
                       &checkBox_GDPR_isChanged}) {
        *flag = false;
    }
    CheckClientInputDataFilled();
    startRoutine(RefreshParameterListLayout());
}

void BookPanel::ShowChoiceRowsForBook() {
    // Any other book id leaves the rows as visible as they were. The rows go by the id, while the
    // labels go by the gender type.
    if (book->id != kGirlsBook && book->id != kBoysBook) return;
    bool girls = book->id == kGirlsBook;
    for (Element* row : {button0_name, button1_momName, button2_dadName, button3_hair, button4_bestFriendName,
                         button8_jobName2}) {
        tile::show(row, true);
    }
    // The second friend belongs to the girls' book; sport, happy thought and food belong to the
    // boys' book. Each is also hidden for the other book, as the rows are reused.
    tile::show(button5_secondBestFriendName, girls);
    for (Element* row : {button6_favoriteSport2, button7_happyThought, button9_foodName}) tile::show(row, !girls);
}

// The rows show nothing now, and the order holds what the rows show.
void BookPanel::ClearChoices() {
    for (Element* field : ChoiceFields()) SetChoice(field, "");
    for (std::string* value : {&orderInfo.childName, &orderInfo.momName, &orderInfo.dadName, &orderInfo.hairColor,
                               &orderInfo.bestFriendName, &orderInfo.secondBestFriendName, &orderInfo.sportName,
                               &orderInfo.thought, &orderInfo.jobName, &orderInfo.foodName}) {
        value->clear();
    }
}

// An empty field shows its hint instead.
void BookPanel::SetChoice(Element* field, const std::string& value) {
    // Lets callers pass form fields that the scene does not have.
    if (!field) return;
    tile::setText(field->get("Button/Text"), value);
    tile::show(field->find("Button/Hint"), value.empty());
}

void BookPanel::SetChoiceLabels() {
    // Same reading of the gender type as on the book page: 0 is boys, all else girls.
    bool girls = book->personalizedGenderType != 0;
    auto label = [](Element* row, const char* text) { tile::setText(row ? row->get("Text") : nullptr, text); };
    label(button0_name, "Ime djeteta");
    label(button1_momName, "Ime mame");
    label(button2_dadName, "Ime tate");
    label(button3_hair, "Boja kose");
    label(button4_bestFriendName, girls ? "Ime najbolje prijateljice" : "Ime najboljeg prijatelja");
    label(button5_secondBestFriendName, girls ? "2. najbolja prijateljica" : "2. najbolji prijatelj");
    label(button6_favoriteSport, "Najdraži sport");
    label(button7_happyThought, "Sretna misao");
    label(button8_jobName2, girls ? "Što bi željela biti kad odraste<color=red><b>*</b></color>"
                                  : "Što bi želio biti kad odraste<color=red><b>*</b></color>");
    label(button9_foodName, "Najdraža hrana");
}

// The rows' layout is computed again for the rows now shown.
Routine BookPanel::RefreshParameterListLayout() {
    // The wait lets the rows' new visibility and labels settle in the current frame before the
    // list is laid out.
    co_await Wait::endOfFrame();
    if (!parameterListScrollView) co_return;
    // Switching the list off and on within one step is what triggers the new layout; it ends up
    // active.
    parameterListScrollView->setActive(false);
    parameterListScrollView->setActive(true);
}

// ---- Pre-fill from the active profile ---------------------------------------------------

void BookPanel::PopulateEntityFieldsWithProfileData() {
    // The fill uses all three without testing them again, so it is skipped if one is missing; the
    // flags and the check below still run.
    if (book && dataManager && audioDataManager) FillChoicesFromProfile();
    // The flags go up whether or not a profile supplied words, replacing the values the reset has
    // just given them.
    for (bool* flag : {&button0_name_isChanged, &button1_momName_isChanged, &button2_dadName_isChanged,
                       &button3_hair_isChanged, &button4_bestFriendName_isChanged,
                       &button5_secondBestFriendName_isChanged, &button6_favoriteSport_isChanged,
                       &button7_happyThought_isChanged, &button8_jobName_isChanged, &button9_foodName_isChanged}) {
        *flag = true;
    }
    ValidateOrderForm();
}

void BookPanel::FillChoicesFromProfile() {
    const Profile* profile = dataManager->ActiveProfile();
    if (!profile) return;
    // A profile is used only if it fits the book: gender 0 with book id 2, or gender 1 with book
    // id 1. The two number schemes differ, so id and gender cannot be compared directly.
    bool boyForBoys = book->id == kBoysBook && profile->genderType == 0;
    bool girlForGirls = book->id == kGirlsBook && profile->genderType == 1;
    if (!boyForBoys && !girlForGirls) {
        // The profile does not fit, so an empty value removes words pre-filled from an earlier
        // one, while words the parent typed stay.
        PrefillFreeText("Button_Sport", prefilledSport_, "");
        PrefillFreeText("Button_Job", prefilledJob_, "");
        return;
    }
    AudioDataManager& words = *audioDataManager;
    // An id without a name changes nothing, so row and order stay empty as ClearChoices left them.
    auto fillName = [&](Element* field, int id, std::string& value) {
        if (const Name* n = words.GetProfileNameObject(id)) {
            value = n->name;
            SetChoice(field, value);
        }
    };
    // The same for entries with a description; null stands for an entry that was not found.
    auto fill = [&](Element* field, const std::string* description, std::string& value) {
        if (!description) return;
        value = *description;
        SetChoice(field, value);
    };
    auto job = words.GetJobNameObject(profile->jobIndex);
    fillName(button0_name, profile->nameIndex, orderInfo.childName);
    fillName(button1_momName, profile->momIndex, orderInfo.momName);
    fillName(button2_dadName, profile->dadIndex, orderInfo.dadName);
    fillName(button4_bestFriendName, profile->friendNameIndex, orderInfo.bestFriendName);
    fill(button8_jobName, job ? &job->description : nullptr, orderInfo.jobName);
    if (girlForGirls) {
        fillName(button5_secondBestFriendName, profile->secondFriendNameIndex, orderInfo.secondBestFriendName);
    } else {
        // Hair is read straight from the list by index, so the range is checked here; a negative
        // or too large index gives no hair.
        bool hairKnown = profile->hairIndex >= 0 && profile->hairIndex < static_cast<int>(words.hair.size());
        const Hair* hair = hairKnown ? &words.hair[static_cast<std::size_t>(profile->hairIndex)] : nullptr;
        const Sport* sport = words.GetSportObject(profile->sportIndex);
        const Thought* thought = words.GetThoughtObject(profile->happyThoughtIndex);
        const Food* food = words.GetFoodObject(profile->foodIndex);
        fill(button3_hair, hair ? &hair->description : nullptr, orderInfo.hairColor);
        fill(button6_favoriteSport, sport ? &sport->description : nullptr, orderInfo.sportName);
        fill(button7_happyThought, thought ? &thought->description : nullptr, orderInfo.thought);
        fill(button9_foodName, food ? &food->description : nullptr, orderInfo.foodName);
    }
    // These read the order's values after the fill. For a girls' book no sport was filled, so the
    // value is the empty one left by ClearChoices.
    PrefillFreeText("Button_Sport", prefilledSport_, orderInfo.sportName);
    PrefillFreeText("Button_Job", prefilledJob_, orderInfo.jobName);
}

// The mail takes sport and job from the free-text rows: they show the child's own words until
// the parent types something else there.
void BookPanel::PrefillFreeText(const char* row, std::string& lastPrefill, const std::string& value) {
    Element* field = DedicationInput(row);
    if (!field || !field->input) return;
    std::string& text = field->input->text;
    // Text equal to the last pre-fill counts as untouched. If "Nogomet" was pre-filled and still
    // stands, the next value replaces it; if the parent changed it to "Ples", both the text and
    // lastPrefill stay. A field the parent has emptied is filled again.
    if (text.empty() || text == lastPrefill) {
        text = value;
        lastPrefill = value;
    }
}

}  // namespace bk
