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

void BookPanel::describe(Inspector& in) {
    in.BK_FIELD(book)
        .BK_FIELD(orderInfo)
        .BK_FIELD(bookSpreadIndex)
        .BK_FIELD(entityButtonIndex)
        .BK_FIELD(currentEntityType)
        .field("isParentalControlPanelActive", gate_.armedFlag())
        .BK_FIELD(email)
        .BK_FIELD(subject)
        .BK_FIELD(body)
        .BK_FIELD(composedMail);
    in.BK_FIELD(button0_name_isChanged)
        .BK_FIELD(button1_momName_isChanged)
        .BK_FIELD(button2_dadName_isChanged)
        .BK_FIELD(button3_hair_isChanged)
        .BK_FIELD(button4_bestFriendName_isChanged)
        .BK_FIELD(button5_secondBestFriendName_isChanged)
        .BK_FIELD(button6_favoriteSport_isChanged)
        .BK_FIELD(button7_happyThought_isChanged)
        .BK_FIELD(button8_jobName_isChanged)
        .BK_FIELD(button9_foodName_isChanged)
        .BK_FIELD(input_fullName_isChanged)
        .BK_FIELD(input_address_isChanged)
        .BK_FIELD(input_city_isChanged)
        .BK_FIELD(input_email_isChanged)
        .BK_FIELD(input_mobile_isChanged)
        .BK_FIELD(input_dedicated_isChanged)
        .BK_FIELD(input_DOB_isChanged)
        .BK_FIELD(input_ChildLastName_isChanged)
        .BK_FIELD(checkBox_payment_isChanged)
        .BK_FIELD(checkBox_delivery_isChanged)
        .BK_FIELD(checkBox_TOB_isChanged)
        .BK_FIELD(checkBox_GDPR_isChanged);
    in.BK_FIELD(bookPageScrollView)
        .BK_FIELD(image_Book)
        .BK_FIELD(text_Title)
        .BK_FIELD(text_Price)
        .BK_FIELD(text_PriceWithDiscount)
        .BK_FIELD(text_Discount)
        .BK_FIELD(text_Description)
        .BK_FIELD(text_NumberOfPages)
        .BK_FIELD(personalizedBookLent)
        .BK_FIELD(button_orderBook)
        .BK_FIELD(text_NumberOfPointsNeededForDiscount)
        .BK_FIELD(text_IfOrderMoreThanNumberBold)
        .BK_FIELD(text_IfOrderedMoreThan)
        .BK_FIELD(text_TransportText)
        .BK_FIELD(infoPanel)
        .BK_FIELD(text_InfoPanelTitle)
        .BK_FIELD(text_InfoPanelDescription);
    in.BK_FIELD(orderPage)
        .BK_FIELD(orderPageScrollView)
        .BK_FIELD(image_OrderBook)
        .BK_FIELD(text_OrderTitle)
        .BK_FIELD(text_OrderNumber)
        .BK_FIELD(text_TotalPrice)
        .BK_FIELD(button_Increase)
        .BK_FIELD(button_Decrease)
        .BK_FIELD(button_SendMail)
        .BK_FIELD(personalizedOptionHolder)
        .BK_FIELD(personalizedWarningHolder)
        .BK_FIELD(checkBeforeConfirmingText)
        .BK_FIELD(paymentInfoHodler)
        .BK_FIELD(deliveryOptionHolder)
        .BK_FIELD(termOfBussinessHolder)
        .BK_FIELD(deliveryInfoHolder)
        .BK_FIELD(dedicateToPanel)
        .BK_FIELD(parameterListScrollView)
        .BK_FIELD(termsPanel)
        .BK_FIELD(parentalControlPanel)
        .BK_FIELD(sendNewNamePanel);
    in.BK_FIELD(button0_name)
        .BK_FIELD(button1_momName)
        .BK_FIELD(button2_dadName)
        .BK_FIELD(button3_hair)
        .BK_FIELD(button4_bestFriendName)
        .BK_FIELD(button5_secondBestFriendName)
        .BK_FIELD(button6_favoriteSport)
        .BK_FIELD(button7_happyThought)
        .BK_FIELD(button8_jobName)
        .BK_FIELD(button9_foodName)
        .BK_FIELD(button6_favoriteSport2)
        .BK_FIELD(button8_jobName2)
        .BK_FIELD(entityListPanel)
        .BK_FIELD(chooseEntityText)
        .BK_FIELD(inputField)
        .BK_FIELD(placeholderText)
        .BK_FIELD(entityScrollView)
        .BK_FIELD(entityRowTemplate)
        .BK_FIELD(allObjectsInSv)
        .BK_FIELD(childrenObjectsInSv);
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

void BookPanel::TakeManagers() {
    Scene& s = scene();
    dataManager = s.manager<DataManager>();
    audioDataManager = s.manager<AudioDataManager>();
    mailHelper = s.manager<MailHelper>();
}

// First load, once per run.
void BookPanel::awake() {
    TakeManagers();
    orderInfo = OrderInfo{};
    WireChoiceFields();
}

// Each showing: remember who opened the store (that screen is still shown at this moment)
// and fill the book page.
void BookPanel::onEnable() {
    returnScreen_ = nullptr;
    returnSelection_.reset();
    for (const char* name : kOpeners) {
        Element* screen = scene().findObject(name);
        if (!screen || screen == &element() || !screen->activeInHierarchy()) continue;
        returnScreen_ = screen;
        break;
    }
    // The player's book button wrote the book's index over the selection; the player gets
    // its own story back when the store hands back to it.
    if (StoryPanel* player = returnScreen_ ? returnScreen_->component<StoryPanel>() : nullptr) {
        if (StoryTrack* story = player->storyTrackObject; story && dataManager) {
            if (dataManager->selectedStoryType == StoryTypesEnum::FavoriteStories) {
                auto& list = dataManager->storyTracksFavoriteStories;
                for (std::size_t k = 0; k < list.size(); ++k) {
                    if (list[k].get() == story) returnSelection_ = static_cast<std::int32_t>(k);
                }
            } else {
                returnSelection_ = story->id;
            }
        }
    }
    // Another book, or the same one again: its page starts at the top.
    if (bookPageScrollView && bookPageScrollView->scroll) bookPageScrollView->scroll->verticalPosition = 1;
    SetBookPanel();
}

void BookPanel::update(float /*dt*/) {
    switch (gate_.Check(engine().input())) {
        case AdultGate::Verdict::Pass: {
            auto action = std::move(waitingAction_);
            waitingAction_ = nullptr;
            if (action) action();
            break;
        }
        case AdultGate::Verdict::Cancel: OnClickCloseParantelControlPanel(); break;
        case AdultGate::Verdict::None: break;
    }
}

void BookPanel::onDisable() {
    gate_.Close();
    waitingAction_ = nullptr;
    // Hiding stops the slide's routine; the panel must not wait, slid away, for the next showing.
    if (infoPanelRoutine_ && infoPanel) infoPanel->setActive(false);
    infoPanelRoutine_ = {};
}

// ---- Lookups shared by the concerns ------------------------------------------------------

Element* BookPanel::DeliveryInput(int k) const {
    if (!deliveryInfoHolder) return nullptr;
    return deliveryInfoHolder->get("Button_Input" + std::to_string(k) + "/InputField");
}

Element* BookPanel::DedicationInput(const char* row) const {
    if (!dedicateToPanel) return nullptr;
    return dedicateToPanel->get(std::string(row) + "/InputField");
}

std::string BookPanel::DeliveryText(int k) const {
    Element* field = DeliveryInput(k);
    return field && field->input ? field->input->text : std::string();
}

std::string BookPanel::DedicationText(const char* row) const {
    Element* field = DedicationInput(row);
    return field && field->input ? field->input->text : std::string();
}

std::array<Element*, BookPanel::kChoiceFields> BookPanel::ChoiceFields() const {
    return {button0_name,          button1_momName,     button2_dadName, button3_hair,
            button4_bestFriendName, button5_secondBestFriendName, button6_favoriteSport,
            button7_happyThought,  button8_jobName,     button9_foodName};
}

// Each choice field first records its number, then opens its list.
void BookPanel::WireChoiceFields() {
    auto fields = ChoiceFields();
    for (int k = 0; k < kChoiceFields; ++k) {
        Element* button = fields[k] ? fields[k]->get("Button") : nullptr;
        if (!button) continue;
        if (!button->button) button->button.emplace();
        Action record, open;
        record.code = [this, k] { ReturnButtonIndex(k); };
        open.code = [this] { OnClickButtonSetActiveEntityPanel(); };
        button->button->onClick = {record, open};
    }
}

}  // namespace bk
