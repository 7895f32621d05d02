// Validation of the order form: the text fields' change handlers set their flags, and the
// send button becomes usable once every part the book's order needs is filled.

#include "engine/scene/element.h"
#include "screens/book_store/BookPanel.h"
#include "common/TileLook.h"

namespace bk {

// A flag is only ever raised here: emptying a field later keeps it.
void BookPanel::MarkWhenFilled(Element* field, bool& flag) {
    if (field && field->input && !field->input->text.empty()) flag = true;
    ValidateOrderForm();
}

void BookPanel::OnChangeValueInputFieldName() { MarkWhenFilled(DeliveryInput(0), input_fullName_isChanged); }
void BookPanel::OnChangeValueInputFieldAddress() { MarkWhenFilled(DeliveryInput(1), input_address_isChanged); }
void BookPanel::OnChangeValueInputFieldCity() { MarkWhenFilled(DeliveryInput(2), input_city_isChanged); }
void BookPanel::OnChangeValueInputFieldEmail() { MarkWhenFilled(DeliveryInput(3), input_email_isChanged); }
void BookPanel::OnChangeValueInputFieldMobile() { MarkWhenFilled(DeliveryInput(4), input_mobile_isChanged); }
void BookPanel::OnChangeValueInputFieldDOB() { MarkWhenFilled(DedicationInput("Button_DOB"), input_DOB_isChanged); }
void BookPanel::OnChangeValueInputFieldDedicated() {
    MarkWhenFilled(DedicationInput("Button_InputDedicated"), input_dedicated_isChanged);
}
void BookPanel::OnChangeValueInputFieldChildLastName() {
    MarkWhenFilled(DedicationInput("Button_ChildLastName"), input_ChildLastName_isChanged);
}
void BookPanel::OnChangeValueInputFieldSport() {
    MarkWhenFilled(DedicationInput("Button_Sport"), button6_favoriteSport_isChanged);
}
void BookPanel::OnChangeValueInputFieldThought() {
    MarkWhenFilled(DedicationInput("Button_Thought"), button7_happyThought_isChanged);
}
void BookPanel::OnChangeValueInputFieldJob() { MarkWhenFilled(DedicationInput("Button_Job"), button8_jobName_isChanged); }

// The texts typed on an earlier visit count again.
void BookPanel::CheckClientInputDataFilled() {
    OnChangeValueInputFieldName();
    OnChangeValueInputFieldAddress();
    OnChangeValueInputFieldCity();
    OnChangeValueInputFieldEmail();
    OnChangeValueInputFieldMobile();
    OnChangeValueInputFieldDOB();
    OnChangeValueInputFieldDedicated();
    OnChangeValueInputFieldChildLastName();
    OnChangeValueInputFieldSport();
    OnChangeValueInputFieldThought();
    OnChangeValueInputFieldJob();
}

bool BookPanel::IsOrderFormComplete() const {
    if (!book) return false;
    bool common = input_fullName_isChanged && input_address_isChanged && input_city_isChanged &&
                  input_email_isChanged && input_mobile_isChanged && checkBox_payment_isChanged &&
                  checkBox_delivery_isChanged && checkBox_TOB_isChanged && checkBox_GDPR_isChanged;
    bool child = input_DOB_isChanged && input_ChildLastName_isChanged && button0_name_isChanged &&
                 button1_momName_isChanged && button2_dadName_isChanged && button4_bestFriendName_isChanged &&
                 button8_jobName_isChanged;
    switch (book->id) {
        case 0: return common;
        case 1: return common && child && button5_secondBestFriendName_isChanged;
        case 2:
            return common && child && button3_hair_isChanged && button6_favoriteSport_isChanged &&
                   button7_happyThought_isChanged && button9_foodName_isChanged;
        default: return false;
    }
}

// Only enables: the set-up of the order page is what disables the button again.
void BookPanel::ValidateOrderForm() {
    if (IsOrderFormComplete()) tile::setInteractable(button_SendMail, true);
}

}  // namespace bk
