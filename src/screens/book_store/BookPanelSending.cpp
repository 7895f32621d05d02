// Sending: the adult gate in front of every mail, the order text composed from the form, and
// the mail link handed to the platform's link opener.

#include "common/ContactAddress.h"
#include "common/MailLink.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "model/DataManager.h"
#include "screens/book_store/BookPanel.h"
#include "screens/book_store/MailHelper.h"
#include "common/MailToMakers.h"
#include "common/TileLook.h"

namespace bk {

namespace {
constexpr const char* kOrderSubject = "Kupnja knjige";
constexpr const char* kNameRequestSubject = "Zahtjev novog imena u aplikaciji Bajkolin";
// The closing words "IME / SPOL" (name / gender) mark what the sender fills in by hand in the mail
// program.
constexpr const char* kNameRequestBody =
    "Dragi tvorci Bajkoline, molim / o da u odabir imena ubacite sljedeće(a) ime(na): IME / SPOL";
}  // namespace

// The bk:: prefix is needed: without it the name would resolve to this member, which would then
// call itself without end.
std::string BookPanel::MyEscapeURL(const std::string& url) { return bk::MyEscapeURL(url); }

// The shop's order address and the makers' contact address are one setting; empty when it
// is not usable (no mail is then opened).
std::string BookPanel::OrderAddress() const {
    return ContactMailAddress(engine().platform().settings).value_or("");
}

void BookPanel::OpenGate(std::function<void()> action) {
    // The action is stored before the gate opens, so it is in place however soon the gate is
    // answered. A second call replaces an action still waiting.
    waitingAction_ = std::move(action);
    gate_.Open(*this, parentalControlPanel);
}

void BookPanel::OnClickSendMail() {
    // Nothing is composed yet. The form is read when the action runs, and the captured pointer
    // requires the panel to live until then.
    OpenGate([this] { SendMail(); });
}

void BookPanel::OnClickCloseParantelControlPanel() {
    gate_.Close();
    // Dropping the action keeps a cancelled order or name request from running at a later opening
    // of the gate.
    waitingAction_ = nullptr;
}

void BookPanel::SendMail() {
    if (!book) return;
    composedMail = book->isBookPersonalized ? ComposeMailPersonalized() : ComposeMail();
    email = OrderAddress();
    subject = MyEscapeURL(kOrderSubject);
    const std::string lines = MailBodyLines(composedMail);
    body = MyEscapeURL(lines);
    if (email.empty()) return ShowNotice(element(), kNoRecipientNotice);
    engine().platform().services.openLink(MailLink(email, kOrderSubject, lines));
}

bool BookPanel::HasDropsDiscount() const {
    // Reaching the threshold is enough: with 50 points needed, 50 qualifies and 49 does not. The
    // result only decides whether the mail carries the discount code; the total stays the same.
    return book && dataManager && dataManager->storyPoints >= book->pointsNeededToForDiscount;
}

void BookPanel::CopyDeliveryTexts() {
    orderInfo.fullName = DeliveryText(0);
    orderInfo.address = DeliveryText(1);
    orderInfo.city = DeliveryText(2);
    orderInfo.email = DeliveryText(3);
    orderInfo.mobileNumber = DeliveryText(4);
}

// Refreshes the delivery fields from the form before reading orderInfo, so the mail holds the
// texts as they stand now. Without a book or mail helper the result is empty.
std::string BookPanel::ComposeMail() {
    if (!book || !mailHelper) return {};
    CopyDeliveryTexts();
    const OrderInfo& o = orderInfo;
    return mailHelper->ComposeMail(book->title, o.orderNumber, o.totalPrice, o.fullName, o.address, o.city, o.email,
                                   o.mobileNumber, PaymentMailText(o.paymentEnum), DeliveryMailText(o.deliveryEnum),
                                   HasDropsDiscount(), book->discount);
}

std::string BookPanel::ComposeMailPersonalized() {
    if (!book || !mailHelper) return {};
    CopyDeliveryTexts();
    orderInfo.dedicatedTo = DedicationText("Button_InputDedicated");
    orderInfo.dateOfBirth = DedicationText("Button_DOB");
    orderInfo.childLastName = DedicationText("Button_ChildLastName");
    orderInfo.sportName = DedicationText("Button_Sport");
    orderInfo.jobName = DedicationText("Button_Job");
    const OrderInfo& o = orderInfo;
    // Nearly all of these arguments are strings, so two swapped ones would still compile. Check
    // the order against the declaration, noting that foodName and childLastName come after the
    // discount.
    return mailHelper->ComposeMailPersonalizedOrder(
        book->id, book->title, o.childName, o.momName, o.dadName, o.hairColor, o.bestFriendName,
        o.secondBestFriendName, o.sportName, o.thought, o.jobName, o.dateOfBirth, o.orderNumber, o.totalPrice,
        o.dedicatedTo, o.fullName, o.address, o.city, o.email, o.mobileNumber, PaymentMailText(o.paymentEnum),
        DeliveryMailText(o.deliveryEnum), HasDropsDiscount(), book->discount, o.foodName, o.childLastName);
}

// ---- The request for a name the catalogue lacks -----------------------------------------

void BookPanel::OnClickOpenSendNewNamePanel() { tile::show(sendNewNamePanel, true); }

// Leaves the app for the mail program, so it waits behind the gate like an order.
void BookPanel::OnClickSendNewName() {
    OpenGate([this] {
        tile::show(sendNewNamePanel, false);
        OpenMailToMakers(*this, kNameRequestSubject, kNameRequestBody);
    });
}

void BookPanel::OnClickCloseSendNewNamePanel() { tile::show(sendNewNamePanel, false); }

}  // namespace bk
