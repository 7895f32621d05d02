/*
 * Declares the one component behind the whole store screen, with its state, its scene elements and
 * the operations that buttons and inputs call. Its concerns share these members instead of passing
 * values along: a choice button first records its number and then opens the list, and the order is
 * kept in a single record that lasts between calls. The engine drives it through awake, onEnable,
 * update and onDisable. What needs an adult waits as a stored action until update sees the gate
 * passed.
 */
#pragma once
// The book store: the book page (spreads, prices, offers, the info panel) and the order page
// (quantity and total, the child's details for a personalised book, delivery details, payment
// and delivery choice, consents). A complete order becomes a mail in the buyer's own mail
// program, behind the adult gate. Split by concern: BookPanelBookPage, BookPanelOrderPage,
// BookPanelValidation, BookPanelChoices, BookPanelChoiceLists, BookPanelSending.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/AdultGate.h"
#include "engine/scene/component.h"
#include "records/Book.h"
#include "records/Enums.h"
#include "screens/book_store/OrderInfo.h"

namespace bk {

// Forward declarations are enough here, because the class holds these types by pointer only; the
// source files that call into them include the full headers.
class AudioDataManager;
class DataManager;
class Element;
class MailHelper;

// All operations work on the same members, so their order matters: awake must have run before a
// showing, and a showing must have begun before its return data means anything. The limit of 99
// copies leaves room for any whole price up to 21,691,754, since 99 × 21,691,754 = 2,147,483,646
// still fits a signed 32-bit total.
class BookPanel final : public Component {
public:
    // The most copies one order takes: keeps quantity × price far inside 32 bits.
    static constexpr std::int32_t kMaxOrderNumber = 99;
    // The size of the array from ChoiceFields and the bound of the wiring loop. Raising it without
    // adding an element there would still compile and leave a null entry at the end, which the
    // loop skips.
    static constexpr int kChoiceFields = 10;

    // Has the same spelling as the class; a view of a literal, so it stays valid for the whole
    // run.
    std::string_view typeName() const override { return "BookPanel"; }
    void describe(Inspector& in) override;
    // Finds the managers, resets the order and wires the choice buttons; the later calls build on
    // this.
    void awake() override;
    // Must run while the opening screen is still active, since that is how the opener is
    // recognised.
    void onEnable() override;
    // Polls the adult gate; the elapsed time is not used.
    void update(float dt) override;
    // Drops the gate, its waiting action and a running slide of the info panel.
    void onDisable() override;

    // ---- State ---------------------------------------------------------------------------
    Book* book = nullptr;
    // Put back to its defaults in awake. onEnable does not reset it directly.
    OrderInfo orderInfo;
    std::int32_t bookSpreadIndex = 0;
    // A choice field's number, 0 to 9 in the order of ChoiceFields.
    std::int32_t entityButtonIndex = 0;
    EntitiesEnum currentEntityType = EntitiesEnum::Name;
    std::string email, subject, body, composedMail;

    // One flag per choice field, in the same order as ChoiceFields.
    bool button0_name_isChanged = false, button1_momName_isChanged = false, button2_dadName_isChanged = false,
         button3_hair_isChanged = false, button4_bestFriendName_isChanged = false,
         button5_secondBestFriendName_isChanged = false, button6_favoriteSport_isChanged = false,
         button7_happyThought_isChanged = false, button8_jobName_isChanged = false,
         button9_foodName_isChanged = false;
    // Flags for the buyer's delivery inputs; like all the change flags they start as false.
    bool input_fullName_isChanged = false, input_address_isChanged = false, input_city_isChanged = false,
         input_email_isChanged = false, input_mobile_isChanged = false;
    // Flags for the dedication inputs, which are looked up by row name and not by number.
    bool input_dedicated_isChanged = false, input_DOB_isChanged = false, input_ChildLastName_isChanged = false;
    // The four check box flags stand for choices that have no text to read back.
    bool checkBox_payment_isChanged = false, checkBox_delivery_isChanged = false;
    bool checkBox_TOB_isChanged = false, checkBox_GDPR_isChanged = false;

    // ---- Book page -----------------------------------------------------------------------
    Element* bookPageScrollView = nullptr;
    Element* image_Book = nullptr;
    Element* text_Title = nullptr;
    Element* text_Price = nullptr;
    Element* text_PriceWithDiscount = nullptr;
    Element* text_Discount = nullptr;
    Element* text_Description = nullptr;
    Element* text_NumberOfPages = nullptr;
    Element* personalizedBookLent = nullptr;
    Element* button_orderBook = nullptr;
    Element* text_NumberOfPointsNeededForDiscount = nullptr;
    Element* text_IfOrderMoreThanNumberBold = nullptr;
    Element* text_IfOrderedMoreThan = nullptr;
    Element* text_TransportText = nullptr;
    Element* infoPanel = nullptr;
    Element* text_InfoPanelTitle = nullptr;
    Element* text_InfoPanelDescription = nullptr;

    // ---- Order page ----------------------------------------------------------------------
    Element* orderPage = nullptr;
    Element* orderPageScrollView = nullptr;
    Element* image_OrderBook = nullptr;
    Element* text_OrderTitle = nullptr;
    Element* text_OrderNumber = nullptr;
    Element* text_TotalPrice = nullptr;
    Element* button_Increase = nullptr;
    Element* button_Decrease = nullptr;
    Element* button_SendMail = nullptr;
    Element* personalizedOptionHolder = nullptr;
    Element* personalizedWarningHolder = nullptr;
    Element* checkBeforeConfirmingText = nullptr;
    Element* paymentInfoHodler = nullptr;
    Element* deliveryOptionHolder = nullptr;
    Element* termOfBussinessHolder = nullptr;
    Element* deliveryInfoHolder = nullptr;
    Element* dedicateToPanel = nullptr;
    Element* parameterListScrollView = nullptr;
    Element* termsPanel = nullptr;
    Element* parentalControlPanel = nullptr;
    Element* sendNewNamePanel = nullptr;

    // ---- Personalised choices ------------------------------------------------------------
    Element* button0_name = nullptr;
    Element* button1_momName = nullptr;
    Element* button2_dadName = nullptr;
    Element* button3_hair = nullptr;
    Element* button4_bestFriendName = nullptr;
    Element* button5_secondBestFriendName = nullptr;
    Element* button6_favoriteSport = nullptr;
    Element* button7_happyThought = nullptr;
    Element* button8_jobName = nullptr;
    Element* button9_foodName = nullptr;
    // Second elements for sport and job. They are not in ChoiceFields, so awake gives them no
    // click handlers.
    Element* button6_favoriteSport2 = nullptr;
    Element* button8_jobName2 = nullptr;
    Element* entityListPanel = nullptr;
    Element* chooseEntityText = nullptr;
    Element* inputField = nullptr;
    Element* placeholderText = nullptr;
    Element* entityScrollView = nullptr;
    Element* entityRowTemplate = nullptr;
    // Raw pointers to row elements; an entry must not be used once its row has been removed from
    // the scene.
    std::vector<Element*> allObjectsInSv;
    std::vector<Element*> childrenObjectsInSv;

    // ---- Book page operations (BookPanelBookPage.cpp) --------------------------------------
    void SetBookPanel();
    void OnClickChangeBookImageRight();
    void OnClickChangeBookImageLeft();
    void OnClickSeeMorePanel();
    void OnClickCloseInfoPanel();
    void OnClickGoToOrderPage();
    void OnClickCloseOrderPage();
    void OnClickGoToMainMenu();

    // ---- Order page (BookPanelOrderPage.cpp) -----------------------------------------------
    void SetOrderPage();
    void OnClickIncreaseOrderNumber();
    void OnClickDecreaseOrderNumber();
    void OnClickPaymentByInternet();
    void OnClickPaymentByCod();
    void OnClickPaymentByCreditCard();
    void OnClickDeliveryByMail();
    void OnClickDeliveryByPersonal();
    void OnClickTOB();
    void OnClickGDPR();
    void OnClickSetActiveTOBPanel();
    void OnClickSetActiveGDPRPanel();
    void OnClickCloseTermsPanel();
    void SelectInputField_Name();
    void SelectInputField_Adress();
    void SelectInputField_City();
    void SelectInputField_Email();
    void SelectInputField_Mobile();
    void SelectInputField_DedicatedTo();
    void SelectInputField_DOB();
    void SelectInputField_ChildLastName();
    void SelectInputField_Sport();
    void SelectInputField_Thought();
    void SelectInputField_Job();

    // ---- Validation (BookPanelValidation.cpp) ----------------------------------------------
    void ValidateOrderForm();
    void CheckClientInputDataFilled();
    void OnChangeValueInputFieldName();
    void OnChangeValueInputFieldAddress();
    void OnChangeValueInputFieldCity();
    void OnChangeValueInputFieldEmail();
    void OnChangeValueInputFieldMobile();
    void OnChangeValueInputFieldDOB();
    void OnChangeValueInputFieldDedicated();
    void OnChangeValueInputFieldChildLastName();
    void OnChangeValueInputFieldSport();
    void OnChangeValueInputFieldThought();
    void OnChangeValueInputFieldJob();
    // Whether every part the book's order needs is filled (ids 0, 1, 2; never for others).
    bool IsOrderFormComplete() const;

    // ---- Personalised choices (BookPanelChoices.cpp) ---------------------------------------
    void OnClickSetParametarBookOrderPanel();
    void PopulateEntityFieldsWithProfileData();

    // ---- Choice lists (BookPanelChoiceLists.cpp) -------------------------------------------
    void ReturnButtonIndex(int index);
    // Takes no argument and runs as the second handler of a choice button's click, right after
    // ReturnButtonIndex.
    void OnClickButtonSetActiveEntityPanel();
    void OnClickAddEntityIndexToProfileIndex();
    void OnClickCloseEntityListPanel();
    void OnChangeValueInputFieldSeachingNames();
    void InstantiateEntityList();
    void InitializeEntityList();
    void ResetSearchPage();

    // ---- Sending (BookPanelSending.cpp) ----------------------------------------------------
    void OnClickSendMail();
    // Called from update as well when the gate is cancelled, so it must work without a click on
    // the close button.
    void OnClickCloseParantelControlPanel();
    void OnClickOpenSendNewNamePanel();
    void OnClickSendNewName();
    void OnClickCloseSendNewNamePanel();
    void SendMail();
    std::string ComposeMail();
    std::string ComposeMailPersonalized();
    std::string MyEscapeURL(const std::string& url);

    // Texts of the form's input fields (empty when the field is missing).
    std::string DeliveryText(int k) const;
    // The row is the name of a child of dedicateToPanel and must not be null. Blank and absent
    // fields both give an empty string.
    std::string DedicationText(const char* row) const;

private:
    // Shared.
    void TakeManagers();
    // Runs once from awake; elements set after that get no handlers.
    void WireChoiceFields();
    // Null when the holder is absent, so callers check before use; DeliveryText does this for
    // readers of the text.
    Element* DeliveryInput(int k) const;
    Element* DedicationInput(const char* row) const;
    // Array position equals button number; entries can be null.
    std::array<Element*, kChoiceFields> ChoiceFields() const;

    // Book page.
    void ShowSpread(int index);
    void ShowRibbonAndOrderButton();
    void ShowOffers();
    // Runs across frames, so the panel can be hidden while it is still waiting; onDisable then
    // hides the info panel itself.
    Routine HideInfoPanelAfterSlide();

    // Order page.
    void ShowQuantity();
    void HideAllTicks();
    void ShowTick(Element* group, const char* path, bool visible);
    void ChoosePayment(PaymentEnum payment);
    void ChooseDelivery(DeliveryEnum delivery);
    void ShowTermsPanel(bool termsOfBusiness);
    void FocusInput(Element* field);
    void ShowPersonalizedParts();

    // Validation.
    void MarkWhenFilled(Element* field, bool& flag);

    // Choices.
    void ShowChoiceRowsForBook();
    void SetChoiceLabels();
    void SetChoice(Element* field, const std::string& value);
    void ClearChoices();
    void FillChoicesFromProfile();
    void PrefillFreeText(const char* row, std::string& lastPrefill, const std::string& value);
    Routine RefreshParameterListLayout();

    // Choice lists.
    std::string EntryText(EntitiesEnum kind, int i) const;
    std::optional<int> EntryGender(EntitiesEnum kind, int i) const;
    void ApplyGenderRule();
    void TakeEntry(int i);
    void RemoveRows();

    // Sending.
    void OpenGate(std::function<void()> action);
    std::string OrderAddress() const;
    bool HasDropsDiscount() const;
    void CopyDeliveryTexts();

    // Set in awake and kept for the life of the component; onEnable still checks this one for
    // null.
    DataManager* dataManager = nullptr;
    AudioDataManager* audioDataManager = nullptr;
    MailHelper* mailHelper = nullptr;
    // Its armed flag is what the inspector shows as isParentalControlPanelActive.
    AdultGate gate_;
    // One slot, not a queue: there is at most one action waiting for the gate. update empties it
    // before running the action, and onDisable discards it.
    std::function<void()> waitingAction_;
    // Set while a slide of the info panel is under way; onDisable tests it to decide whether to
    // hide that panel, then clears it.
    RoutineHandle infoPanelRoutine_;
    std::vector<std::string> loweredNames_;  // of `names`, for the search
    std::string prefilledSport_, prefilledJob_;  // what the pre-fill last wrote on the free-text rows
    // Found anew at each showing; null when neither opener was active.
    Element* returnScreen_ = nullptr;
    // Optional because 0 is a valid value, the first place among the favourites; empty means there
    // is no selection to give back.
    std::optional<std::int32_t> returnSelection_;
};

}  // namespace bk
