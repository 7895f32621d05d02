/*
 * Turns the payment and delivery choices into the words the order mails print.
 */
#include "screens/book_store/OrderInfo.h"

namespace bk {

const char* PaymentMailText(PaymentEnum payment) {
    switch (payment) {
        case PaymentEnum::Internet: return "Internet bankarstvom / uplatom na račun";
        case PaymentEnum::Cod: return "Pouzecem";
        case PaymentEnum::CreditCard: return "Plaćanje karticom";
        case PaymentEnum::NotChoosen: break;
    }
    // Reached for a choice not made, and for a number outside the enum, so callers get a valid
    // pointer in either case.
    return "";
}

const char* DeliveryMailText(DeliveryEnum delivery) {
    switch (delivery) {
        case DeliveryEnum::Mail: return "Poštom";
        case DeliveryEnum::Personal: return "Osobno";
        case DeliveryEnum::NotChoosen: break;
    }
    return "";
}

}  // namespace bk
