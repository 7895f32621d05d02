/*
 * Runs the store screen's life cycle and holds the lookups its other concerns share. The first
 * load finds the managers, starts an empty order and wires the choice buttons. At each showing the
 * panel notes which screen opened it and which story selection to give back, then fills the book
 * page. While it is shown, each update polls the adult gate, which either releases the one waiting
 * action or closes the gate's panel. Hiding drops the gate, that action and any running slide, so
 * nothing half done reaches the next showing.
 */
#include "screens/book_store/BookPanel.h"

#include "audio/AudioDataManager.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "screens/book_store/MailHelper.h"
#include "screens/player/StoryPanel.h"

namespace bk {

namespace {
// Screens that open the store, in the order they are asked whether they are the one.
constexpr const char* kOpeners[] = {"StoryPanel", "MainPanel"};
}  // namespace

// Registers state, elements and operations under string names. Name and member are written
// separately, so renaming a member leaves its registered name unchanged, and the compiler does not
// notice when the two drift apart. The managers, the waiting action, the pre-fill memory and the
// way back to the opener are not registered. isParentalControlPanelActive has no member of its own
// here: it is the gate's armed flag.
void BookPanel::describe(Inspector& in) {
    in.field("book", book)
        .field("orderInfo", orderInfo)
        .field("bookSpreadIndex", bookSpreadIndex)
        .field("entityButtonIndex", entityButtonIndex)
        .field("currentEntityType", currentEntityType)
        .field("isParentalControlPanelActive", gate_.armedFlag())
        .field("email", email)
        .field("subject", subject)
        .field("body", body)
        .field("composedMail", composedMail);
    // The 22 change flags: ten for the choice buttons, eight for text inputs and four for the
    // check boxes. A new flag in the header needs its line here too.
    in.field("button0_name_isChanged", button0_name_isChanged)
        .field("button1_momName_isChanged", button1_momName_isChanged)
        .field("button2_dadName_isChanged", button2_dadName_isChanged)
        .field("button3_hair_isChanged", button3_hair_isChanged)
        .field("button4_bestFriendName_isChanged", button4_bestFriendName_isChanged)
        .field("button5_secondBestFriendName_isChanged", button5_secondBestFriendName_isChanged)
        .field("button6_favoriteSport_isChanged", button6_favoriteSport_isChanged)
        .field("button7_happyThought_isChanged", button7_happyThought_isChanged)
        .field("button8_jobName_isChanged", button8_jobName_isChanged)
        .field("button9_foodName_isChanged", button9_foodName_isChanged)
        .field("input_fullName_isChanged", input_fullName_isChanged)
        .field("input_address_isChanged", input_address_isChanged)
        .field("input_city_isChanged", input_city_isChanged)
        .field("input_email_isChanged", input_email_isChanged)
        .field("input_mobile_isChanged", input_mobile_isChanged)
        .field("input_dedicated_isChanged", input_dedicated_isChanged)
        .field("input_DOB_isChanged", input_DOB_isChanged)
        .field("input_ChildLastName_isChanged", input_ChildLastName_isChanged)
        .field("checkBox_payment_isChanged", checkBox_payment_isChanged)
        .field("checkBox_delivery_isChanged", checkBox_delivery_isChanged)
        .field("checkBox_TOB_isChanged", checkBox_TOB_isChanged)
        .field("checkBox_GDPR_isChanged", checkBox_GDPR_isChanged);
    // Elements of the book page and its info panel. They are raw pointers that start as null, so
    // code that uses one has to allow for an element that was never set.
    in.field("bookPageScrollView", bookPageScrollView)
        .field("image_Book", image_Book)
        .field("text_Title", text_Title)
        .field("text_Price", text_Price)
        .field("text_PriceWithDiscount", text_PriceWithDiscount)
        .field("text_Discount", text_Discount)
        .field("text_Description", text_Description)
        .field("text_NumberOfPages", text_NumberOfPages)
        .field("personalizedBookLent", personalizedBookLent)
        .field("button_orderBook", button_orderBook)
        .field("text_NumberOfPointsNeededForDiscount", text_NumberOfPointsNeededForDiscount)
        .field("text_IfOrderMoreThanNumberBold", text_IfOrderMoreThanNumberBold)
        .field("text_IfOrderedMoreThan", text_IfOrderedMoreThan)
        .field("text_TransportText", text_TransportText)
        .field("infoPanel", infoPanel)
        .field("text_InfoPanelTitle", text_InfoPanelTitle)
        .field("text_InfoPanelDescription", text_InfoPanelDescription);
    // Elements of the order page. Odd spellings such as paymentInfoHodler and
    // termOfBussinessHolder are the same in the string and the member; correcting one side alone
    // would make the registered name differ from the code.
    in.field("orderPage", orderPage)
        .field("orderPageScrollView", orderPageScrollView)
        .field("image_OrderBook", image_OrderBook)
        .field("text_OrderTitle", text_OrderTitle)
        .field("text_OrderNumber", text_OrderNumber)
        .field("text_TotalPrice", text_TotalPrice)
        .field("button_Increase", button_Increase)
        .field("button_Decrease", button_Decrease)
        .field("button_SendMail", button_SendMail)
        .field("personalizedOptionHolder", personalizedOptionHolder)
        .field("personalizedWarningHolder", personalizedWarningHolder)
        .field("checkBeforeConfirmingText", checkBeforeConfirmingText)
        .field("paymentInfoHodler", paymentInfoHodler)
        .field("deliveryOptionHolder", deliveryOptionHolder)
        .field("termOfBussinessHolder", termOfBussinessHolder)
        .field("deliveryInfoHolder", deliveryInfoHolder)
        .field("dedicateToPanel", dedicateToPanel)
        .field("parameterListScrollView", parameterListScrollView)
        .field("termsPanel", termsPanel)
        .field("parentalControlPanel", parentalControlPanel)
        .field("sendNewNamePanel", sendNewNamePanel);
    // The ten choice buttons come in the order of their numbers, then the two extra ones for sport
    // and job, which ChoiceFields leaves out, then the list panel with its search field and rows.
    in.field("button0_name", button0_name)
        .field("button1_momName", button1_momName)
        .field("button2_dadName", button2_dadName)
        .field("button3_hair", button3_hair)
        .field("button4_bestFriendName", button4_bestFriendName)
        .field("button5_secondBestFriendName", button5_secondBestFriendName)
        .field("button6_favoriteSport", button6_favoriteSport)
        .field("button7_happyThought", button7_happyThought)
        .field("button8_jobName", button8_jobName)
        .field("button9_foodName", button9_foodName)
        .field("button6_favoriteSport2", button6_favoriteSport2)
        .field("button8_jobName2", button8_jobName2)
        .field("entityListPanel", entityListPanel)
        .field("chooseEntityText", chooseEntityText)
        .field("inputField", inputField)
        .field("placeholderText", placeholderText)
        .field("entityScrollView", entityScrollView)
        .field("entityRowTemplate", entityRowTemplate)
        .field("allObjectsInSv", allObjectsInSv)
        .field("childrenObjectsInSv", childrenObjectsInSv);
    // Operations callable by name. Handlers that the panel calls itself are here as well:
    // ReturnButtonIndex and OnClickButtonSetActiveEntityPanel run from the wired choice buttons,
    // and OnClickCloseParantelControlPanel runs when the gate is cancelled. IsOrderFormComplete,
    // DeliveryText and DedicationText are public but have no entry, so they can be reached from
    // C++ only.
    in.op("SetBookPanel", &BookPanel::SetBookPanel)
        .op("OnClickChangeBookImageRight", &BookPanel::OnClickChangeBookImageRight)
        .op("OnClickChangeBookImageLeft", &BookPanel::OnClickChangeBookImageLeft)
        .op("OnClickSeeMorePanel", &BookPanel::OnClickSeeMorePanel)
        .op("OnClickCloseInfoPanel", &BookPanel::OnClickCloseInfoPanel)
        .op("OnClickGoToOrderPage", &BookPanel::OnClickGoToOrderPage)
        .op("OnClickCloseOrderPage", &BookPanel::OnClickCloseOrderPage)
        .op("OnClickGoToMainMenu", &BookPanel::OnClickGoToMainMenu)
        .op("SetOrderPage", &BookPanel::SetOrderPage)
        .op("OnClickIncreaseOrderNumber", &BookPanel::OnClickIncreaseOrderNumber)
        .op("OnClickDecreaseOrderNumber", &BookPanel::OnClickDecreaseOrderNumber)
        .op("OnClickPaymentByInternet", &BookPanel::OnClickPaymentByInternet)
        .op("OnClickPaymentByCod", &BookPanel::OnClickPaymentByCod)
        .op("OnClickPaymentByCreditCard", &BookPanel::OnClickPaymentByCreditCard)
        .op("OnClickDeliveryByMail", &BookPanel::OnClickDeliveryByMail)
        .op("OnClickDeliveryByPersonal", &BookPanel::OnClickDeliveryByPersonal)
        .op("OnClickTOB", &BookPanel::OnClickTOB)
        .op("OnClickGDPR", &BookPanel::OnClickGDPR)
        .op("OnClickSetActiveTOBPanel", &BookPanel::OnClickSetActiveTOBPanel)
        .op("OnClickSetActiveGDPRPanel", &BookPanel::OnClickSetActiveGDPRPanel)
        .op("OnClickCloseTermsPanel", &BookPanel::OnClickCloseTermsPanel)
        .op("SelectInputField_Name", &BookPanel::SelectInputField_Name)
        .op("SelectInputField_Adress", &BookPanel::SelectInputField_Adress)
        .op("SelectInputField_City", &BookPanel::SelectInputField_City)
        .op("SelectInputField_Email", &BookPanel::SelectInputField_Email)
        .op("SelectInputField_Mobile", &BookPanel::SelectInputField_Mobile)
        .op("SelectInputField_DedicatedTo", &BookPanel::SelectInputField_DedicatedTo)
        .op("SelectInputField_DOB", &BookPanel::SelectInputField_DOB)
        .op("SelectInputField_ChildLastName", &BookPanel::SelectInputField_ChildLastName)
        .op("SelectInputField_Sport", &BookPanel::SelectInputField_Sport)
        .op("SelectInputField_Thought", &BookPanel::SelectInputField_Thought)
        .op("SelectInputField_Job", &BookPanel::SelectInputField_Job)
        .op("ValidateOrderForm", &BookPanel::ValidateOrderForm)
        .op("CheckClientInputDataFilled", &BookPanel::CheckClientInputDataFilled)
        .op("OnChangeValueInputFieldName", &BookPanel::OnChangeValueInputFieldName)
        .op("OnChangeValueInputFieldAddress", &BookPanel::OnChangeValueInputFieldAddress)
        .op("OnChangeValueInputFieldCity", &BookPanel::OnChangeValueInputFieldCity)
        .op("OnChangeValueInputFieldEmail", &BookPanel::OnChangeValueInputFieldEmail)
        .op("OnChangeValueInputFieldMobile", &BookPanel::OnChangeValueInputFieldMobile)
        .op("OnChangeValueInputFieldDOB", &BookPanel::OnChangeValueInputFieldDOB)
        .op("OnChangeValueInputFieldDedicated", &BookPanel::OnChangeValueInputFieldDedicated)
        .op("OnChangeValueInputFieldChildLastName", &BookPanel::OnChangeValueInputFieldChildLastName)
        .op("OnChangeValueInputFieldSport", &BookPanel::OnChangeValueInputFieldSport)
        .op("OnChangeValueInputFieldThought", &BookPanel::OnChangeValueInputFieldThought)
        .op("OnChangeValueInputFieldJob", &BookPanel::OnChangeValueInputFieldJob)
        .op("ReturnButtonIndex", &BookPanel::ReturnButtonIndex)
        .op("OnClickButtonSetActiveEntityPanel", &BookPanel::OnClickButtonSetActiveEntityPanel)
        .op("OnClickAddEntityIndexToProfileIndex", &BookPanel::OnClickAddEntityIndexToProfileIndex)
        .op("OnClickCloseEntityListPanel", &BookPanel::OnClickCloseEntityListPanel)
        .op("OnChangeValueInputFieldSeachingNames", &BookPanel::OnChangeValueInputFieldSeachingNames)
        .op("OnClickSetParametarBookOrderPanel", &BookPanel::OnClickSetParametarBookOrderPanel)
        .op("PopulateEntityFieldsWithProfileData", &BookPanel::PopulateEntityFieldsWithProfileData)
        .op("InstantiateEntityList", &BookPanel::InstantiateEntityList)
        .op("InitializeEntityList", &BookPanel::InitializeEntityList)
        .op("ResetSearchPage", &BookPanel::ResetSearchPage)
        .op("OnClickSendMail", &BookPanel::OnClickSendMail)
        .op("OnClickCloseParantelControlPanel", &BookPanel::OnClickCloseParantelControlPanel)
        .op("OnClickOpenSendNewNamePanel", &BookPanel::OnClickOpenSendNewNamePanel)
        .op("OnClickSendNewName", &BookPanel::OnClickSendNewName)
        .op("OnClickCloseSendNewNamePanel", &BookPanel::OnClickCloseSendNewNamePanel)
        .op("SendMail", &BookPanel::SendMail)
        .op("ComposeMail", &BookPanel::ComposeMail)
        .op("ComposeMailPersonalized", &BookPanel::ComposeMailPersonalized)
        .op("MyEscapeURL", &BookPanel::MyEscapeURL);
}

// Looks up three components on the one object named ScriptsManager. Only awake calls this in the
// life cycle here, so the pointers are kept from showing to showing and are not looked up again in
// onEnable.
void BookPanel::TakeManagers() {
    Scene& s = scene();
    dataManager = s.findOn<DataManager>("ScriptsManager");
    audioDataManager = s.findOn<AudioDataManager>("ScriptsManager");
    mailHelper = s.findOn<MailHelper>("ScriptsManager");
}

// First load, once per run.
void BookPanel::awake() {
    // Before the first onEnable, which needs dataManager to work out the selection to give back.
    TakeManagers();
    // Assigning a fresh value puts the whole order back to its defaults, whatever the members held
    // before.
    orderInfo = OrderInfo{};
    // Needs the button elements to be set already: a field that is null at this moment is skipped
    // and not wired later by onEnable.
    WireChoiceFields();
}

// Each showing: remember who opened the store (that screen is still shown at this moment)
// and fill the book page.
void BookPanel::onEnable() {
    // Both are cleared before the search. If no opener is found this time, they stay empty instead
    // of pointing back to the screen and story of an earlier showing.
    returnScreen_ = nullptr;
    returnSelection_.reset();
    // The first active opener wins. If StoryPanel and MainPanel are both active, the store returns
    // to StoryPanel, because it stands first in kOpeners.
    for (const char* name : kOpeners) {
        Element* screen = scene().findObject(name);
        // activeInHierarchy also rules out a screen that is switched on itself but sits under a
        // hidden parent. The comparison with this panel's own element keeps the store from
        // becoming its own way back.
        if (!screen || screen == &element() || !screen->activeInHierarchy()) continue;
        returnScreen_ = screen;
        break;
    }
    // The player's book button wrote the book's index over the selection; the player gets
    // its own story back when the store hands back to it.
    if (StoryPanel* player = returnScreen_ ? returnScreen_->component<StoryPanel>() : nullptr) {
        // A player without a story, or a panel without its data manager, leaves returnSelection_
        // empty, so there is no selection to give back.
        if (StoryTrack* story = player->storyTrackObject; story && dataManager) {
            // The selection has two meanings. For favourites it is a position in the favourites
            // list, otherwise it is the story's id. A story with id 12 that stands third among the
            // favourites gives 2 when it was opened from there, and 12 when it was opened from its
            // own category.
            if (dataManager->selectedStoryType == StoryTypesEnum::FavoriteStories) {
                auto& list = dataManager->storyTracksFavoriteStories;
                for (std::size_t k = 0; k < list.size(); ++k) {
                    // Compares addresses, not ids: ids can repeat between story types, and a
                    // personalised favourite is a separate copy of its story. The loop runs to the
                    // end, so if the same record stood at positions 1 and 4, the result would be
                    // 4. A story no longer in the list leaves the selection empty.
                    if (list[k].get() == story) returnSelection_ = static_cast<std::int32_t>(k);
                }
            } else {
                // Taken from the story itself and not from the current selection, which by now
                // holds the book's index.
                returnSelection_ = story->id;
            }
        }
    }
    // Another book, or the same one again: its page starts at the top.
    if (bookPageScrollView && bookPageScrollView->scroll) bookPageScrollView->scroll->verticalPosition = 1;
    // Last, so that the opener and its selection are recorded before the page is filled.
    SetBookPanel();
}

// Asks the gate once per update, with this frame's input. A verdict other than None ends the wait;
// None leaves the waiting action in place for the next update.
void BookPanel::update(float /*dt*/) {
    switch (gate_.Check(engine().input())) {
        case AdultGate::Verdict::Pass: {
            // The action is moved out and the member emptied before the call. If the action itself
            // opens the gate again and sets a new waiting action, that one survives; clearing the
            // member after the call would wipe it.
            auto action = std::move(waitingAction_);
            // A moved-from std::function may hold anything, so the member is set to empty
            // explicitly.
            waitingAction_ = nullptr;
            // Calling an empty std::function throws std::bad_function_call, so a pass with nothing
            // waiting must do nothing.
            if (action) action();
            break;
        }
        // A cancelled gate takes the same path as the panel's own close button, so both ways out
        // stay alike.
        case AdultGate::Verdict::Cancel: OnClickCloseParantelControlPanel(); break;
        case AdultGate::Verdict::None: break;
    }
}

// Ends what must not outlast the showing. Without closing the gate and dropping the action, a pass
// at a later showing could start a request made before the store was left.
void BookPanel::onDisable() {
    gate_.Close();
    waitingAction_ = nullptr;
    // Hiding stops the slide's routine; the panel must not wait, slid away, for the next showing.
    if (infoPanelRoutine_ && infoPanel) infoPanel->setActive(false);
    // Dropping the handle marks that no slide is under way, so a later hide does not act on this
    // one again.
    infoPanelRoutine_ = {};
}

// ---- Lookups shared by the concerns ------------------------------------------------------

Element* BookPanel::DeliveryInput(int k) const {
    // Number k picks the row by name: DeliveryInput(2) looks for "Button_Input2/InputField" below
    // the delivery holder. The number is not checked against a range, so it has to match a row in
    // the layout.
    if (!deliveryInfoHolder) return nullptr;
    return deliveryInfoHolder->get("Button_Input" + std::to_string(k) + "/InputField");
}

// The same lookup for the dedication rows, which go by name instead of number. The row must not be
// null, since a std::string is built from it.
Element* BookPanel::DedicationInput(const char* row) const {
    if (!dedicateToPanel) return nullptr;
    return dedicateToPanel->get(std::string(row) + "/InputField");
}

// Returns a copy of the text, or an empty string when the holder, the field or its input part is
// absent. Callers therefore cannot tell an absent field from one left blank, and a check for
// filled fields treats both as empty.
std::string BookPanel::DeliveryText(int k) const {
    Element* field = DeliveryInput(k);
    return field && field->input ? field->input->text : std::string();
}

// Follows the same rule as DeliveryText: a blank field and an absent one both give an empty
// string.
std::string BookPanel::DedicationText(const char* row) const {
    Element* field = DedicationInput(row);
    return field && field->input ? field->input->text : std::string();
}

// The position in this array is the number the button reports when clicked, so the order must
// follow the digits in the names: position 3 is button3_hair, position 9 is button9_foodName.
// Swapping two entries would make a click report the wrong field. The array is built anew at each
// call and may contain nulls.
std::array<Element*, BookPanel::kChoiceFields> BookPanel::ChoiceFields() const {
    return {button0_name,          button1_momName,     button2_dadName, button3_hair,
            button4_bestFriendName, button5_secondBestFriendName, button6_favoriteSport,
            button7_happyThought,  button8_jobName,     button9_foodName};
}

// Each choice field first records its number, then opens its list.
void BookPanel::WireChoiceFields() {
    auto fields = ChoiceFields();
    for (int k = 0; k < kChoiceFields; ++k) {
        // A field without its element, or without a child named Button, is passed over; the others
        // keep their own numbers, because k still counts the skipped one.
        Element* button = fields[k] ? fields[k]->get("Button") : nullptr;
        if (!button) continue;
        // The element may be there without a button part; it gets one here so that the handlers
        // have a place to go.
        if (!button->button) button->button.emplace();
        Action record, open;
        // k is captured by value, so each handler keeps its own number after the loop ends. this
        // is captured as a plain pointer, so the panel must outlive these handlers.
        record.code = [this, k] { ReturnButtonIndex(k); };
        open.code = [this] { OnClickButtonSetActiveEntityPanel(); };
        // Assigning the list replaces earlier handlers, so wiring twice would not make a click run
        // twice. The recording handler has to come first: the opening one takes no argument and
        // cannot know which button was clicked. A click on the hair field calls
        // ReturnButtonIndex(3), then opens the list.
        button->button->onClick = {record, open};
    }
}

}  // namespace bk
