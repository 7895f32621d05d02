// The order page: its set-up, quantity and total, payment, delivery and consent ticks, the
// terms panel and the form rows' keyboard focus.

#include "engine/scene/element.h"
#include "engine/log.h"
#include "model/DataManager.h"
#include "screens/book_store/BookPanel.h"
#include "common/TileLook.h"

namespace bk {

namespace {
// Sets up and runs the order form around the shared orderInfo. SetOrderPage resets quantity,
// total, payment, delivery and ticks, then has the choice rows reset and pre-filled, in that
// order. After that each click updates orderInfo or a changed flag, redraws the part it affects
// and, for payment, delivery and consents, has the whole form checked again. Quantity clicks only
// recompute the total. The focus methods all pass through FocusInput, which clears the other
// fields first.
constexpr const char* kPaymentTicks[] = {"PaymentByIB/Button_CheckBox/Image/CheckMark",
                                         "PaymentByCod/Button_CheckBox/Image/CheckMark",
                                         "PaymentByCreditCard/Button_CheckBox/Image/CheckMark"};
// The order of the paths is tied to the values of DeliveryEnum, as that of the payment paths is to
// PaymentEnum: entry k belongs to value k + 1.
constexpr const char* kDeliveryTicks[] = {"Option_Courier/Button_CheckBox/Image/CheckMark",
                                          "Option_Personal/Button_CheckBox/Image/CheckMark"};
constexpr const char* kTobTick = "TOB/Button_CheckBox/Image/CheckMark";
constexpr const char* kGdprTick = "GDPR/Button_CheckBox/Image/CheckMark";

constexpr const char* kCheckPersonalized =
    "Provjerite još jednom jesu li svi podaci i uneseni parametni točni kako ne bi bilo greške prilikom "
    "personalizacije. Ukoliko je sve u redu, potvrdite narudžbu i dodajte fotografije.";
constexpr const char* kCheckPlain = "Provjerite jesu li svi uneseni podaci za dostavu točni prije potvrde.";
}  // namespace

// Every opening starts a fresh order. Without a book it stops before orderInfo is touched, and
// OnClickGoToOrderPage then keeps the page closed.
void BookPanel::SetOrderPage() {
    if (orderPageScrollView && orderPageScrollView->scroll) orderPageScrollView->scroll->verticalPosition = 1;
    book = dataManager ? dataManager->GetBook() : nullptr;
    if (!book) {
        Log::error("BookPanel: no book to order");
        return;
    }
    if (!book->displayImages.empty()) tile::setPicture(image_OrderBook, book->displayImages.front());
    tile::setText(text_OrderTitle, book->title);
    orderInfo.orderNumber = 1;
    // The price of a single copy, matching the quantity of 1 set above; both have to be set before
    // ShowQuantity reads them.
    orderInfo.totalPrice = book->priceWithDiscount;
    orderInfo.paymentEnum = PaymentEnum::NotChoosen;
    orderInfo.deliveryEnum = DeliveryEnum::NotChoosen;
    // Ticks are scene elements and keep their state between openings, so they are hidden to match
    // the choices just reset.
    HideAllTicks();
    // The button is off before the checks run in the calls below, so a state from the last order
    // does not carry over.
    tile::setInteractable(button_SendMail, false);
    ShowQuantity();
    ShowPersonalizedParts();
    // Has to run before the pre-fill, since it clears the choice rows and their values in the
    // order.
    OnClickSetParametarBookOrderPanel();
    PopulateEntityFieldsWithProfileData();
    // The book page's order button is hidden while the order page is open; OnClickCloseOrderPage
    // shows it again.
    tile::show(button_orderBook, false);
}

void BookPanel::ShowPersonalizedParts() {
    bool personalized = book->isBookPersonalized;
    tile::show(personalizedOptionHolder, personalized);
    tile::show(personalizedWarningHolder, personalized);
    tile::setText(checkBeforeConfirmingText, personalized ? kCheckPersonalized : kCheckPlain);
}

void BookPanel::ShowQuantity() {
    tile::setText(text_OrderNumber, std::to_string(orderInfo.orderNumber));
    tile::setText(text_TotalPrice, std::to_string(orderInfo.totalPrice) + " kn");
    // The buttons go off at the limits: at 1 copy there is no way down, at kMaxOrderNumber no way
    // up. The click methods test the same limits again before changing anything.
    tile::setInteractable(button_Decrease, orderInfo.orderNumber > 1);
    tile::setInteractable(button_Increase, orderInfo.orderNumber < kMaxOrderNumber);
}

void BookPanel::OnClickIncreaseOrderNumber() {
    if (!book || orderInfo.orderNumber >= kMaxOrderNumber) return;
    orderInfo.orderNumber += 1;
    // The total is computed anew from the quantity rather than added to, so it cannot drift: 3
    // copies at 80 give 240, and going down to 2 gives 160.
    orderInfo.totalPrice = orderInfo.orderNumber * book->priceWithDiscount;
    ShowQuantity();
}

void BookPanel::OnClickDecreaseOrderNumber() {
    if (!book || orderInfo.orderNumber <= 1) return;
    orderInfo.orderNumber -= 1;
    orderInfo.totalPrice = orderInfo.orderNumber * book->priceWithDiscount;
    ShowQuantity();
}

void BookPanel::ShowTick(Element* group, const char* path, bool visible) {
    tile::show(group ? group->get(path) : nullptr, visible);
}

void BookPanel::HideAllTicks() {
    for (const char* tick : kPaymentTicks) ShowTick(paymentInfoHodler, tick, false);
    for (const char* tick : kDeliveryTicks) ShowTick(deliveryOptionHolder, tick, false);
    ShowTick(termOfBussinessHolder, kTobTick, false);
    ShowTick(termOfBussinessHolder, kGdprTick, false);
}

void BookPanel::ChoosePayment(PaymentEnum payment) {
    orderInfo.paymentEnum = payment;
    // Every tick is set on each choice, so picking one clears the others. A payment with value 2
    // shows entry 1 and hides entries 0 and 2; value 0 would hide all three.
    for (int k = 0; k < 3; ++k) ShowTick(paymentInfoHodler, kPaymentTicks[k], static_cast<int>(payment) == k + 1);
    checkBox_payment_isChanged = true;
    ValidateOrderForm();
}

// Works as ChoosePayment does, with two ticks. The choice and its flag are stored before the form
// is checked.
void BookPanel::ChooseDelivery(DeliveryEnum delivery) {
    orderInfo.deliveryEnum = delivery;
    for (int k = 0; k < 2; ++k) ShowTick(deliveryOptionHolder, kDeliveryTicks[k], static_cast<int>(delivery) == k + 1);
    checkBox_delivery_isChanged = true;
    ValidateOrderForm();
}

void BookPanel::OnClickPaymentByInternet() { ChoosePayment(PaymentEnum::Internet); }
void BookPanel::OnClickPaymentByCod() { ChoosePayment(PaymentEnum::Cod); }
void BookPanel::OnClickPaymentByCreditCard() { ChoosePayment(PaymentEnum::CreditCard); }
void BookPanel::OnClickDeliveryByMail() { ChooseDelivery(DeliveryEnum::Mail); }
void BookPanel::OnClickDeliveryByPersonal() { ChooseDelivery(DeliveryEnum::Personal); }

// A consent stays given once ticked.
void BookPanel::OnClickTOB() {
    // The tick is only ever switched on here, so a second click changes nothing; SetOrderPage is
    // what takes it away, through HideAllTicks.
    ShowTick(termOfBussinessHolder, kTobTick, true);
    checkBox_TOB_isChanged = true;
    ValidateOrderForm();
}

void BookPanel::OnClickGDPR() {
    ShowTick(termOfBussinessHolder, kGdprTick, true);
    checkBox_GDPR_isChanged = true;
    ValidateOrderForm();
}

void BookPanel::ShowTermsPanel(bool termsOfBusiness) {
    if (!termsPanel) return;
    // Both texts share one panel, so each call shows one and hides the other before the panel
    // itself appears.
    tile::show(termsPanel->get("InfoPanelTOB"), termsOfBusiness);
    tile::show(termsPanel->get("InfoPanelGDPR"), !termsOfBusiness);
    termsPanel->setActive(true);
}

void BookPanel::OnClickSetActiveTOBPanel() { ShowTermsPanel(true); }
void BookPanel::OnClickSetActiveGDPRPanel() { ShowTermsPanel(false); }
void BookPanel::OnClickCloseTermsPanel() { tile::show(termsPanel, false); }

// One field of the form holds the focus at a time.
void BookPanel::FocusInput(Element* field) {
    // A missing field leaves the present focus where it is.
    if (!field || !field->input) return;
    for (int k = 0; k < 5; ++k) {
        if (Element* other = DeliveryInput(k); other && other->input) other->input->focused = false;
    }
    // Each dedication row that can take the focus has to be in this list; one left out would stay
    // focused when another field is selected.
    for (const char* row : {"Button_InputDedicated", "Button_DOB", "Button_ChildLastName", "Button_Sport",
                            "Button_Thought", "Button_Job"}) {
        if (Element* other = DedicationInput(row); other && other->input) other->input->focused = false;
    }
    // Set last, because the field is itself among those cleared above.
    field->input->focused = true;
}

// The numbers are the delivery fields' places, 0 to 4, the same range FocusInput clears; the
// dedication rows are found by element name instead.
void BookPanel::SelectInputField_Name() { FocusInput(DeliveryInput(0)); }
void BookPanel::SelectInputField_Adress() { FocusInput(DeliveryInput(1)); }
void BookPanel::SelectInputField_City() { FocusInput(DeliveryInput(2)); }
void BookPanel::SelectInputField_Email() { FocusInput(DeliveryInput(3)); }
void BookPanel::SelectInputField_Mobile() { FocusInput(DeliveryInput(4)); }
void BookPanel::SelectInputField_DedicatedTo() { FocusInput(DedicationInput("Button_InputDedicated")); }
void BookPanel::SelectInputField_DOB() { FocusInput(DedicationInput("Button_DOB")); }
void BookPanel::SelectInputField_ChildLastName() { FocusInput(DedicationInput("Button_ChildLastName")); }
void BookPanel::SelectInputField_Sport() { FocusInput(DedicationInput("Button_Sport")); }
void BookPanel::SelectInputField_Thought() { FocusInput(DedicationInput("Button_Thought")); }
void BookPanel::SelectInputField_Job() { FocusInput(DedicationInput("Button_Job")); }

}  // namespace bk
