/*
 * Carries an order from the form to the mail. BookPanel copies the typed delivery and dedication
 * texts in just before composing, then hands the fields to MailHelper one by one, with the two
 * choices turned into words.
 */
#pragma once
// One book order as the order page collects it; the screen keeps one for the whole run.

#include <cstdint>
#include <string>

#include "engine/inspect.h"

namespace bk {

// Zero means no choice yet in both enums, and it is the value a new OrderInfo starts with. A new
// choice also needs a case in PaymentMailText or DeliveryMailText, or the mail shows an empty text
// for it.
enum class PaymentEnum : int { NotChoosen = 0, Internet = 1, Cod = 2, CreditCard = 3 };
enum class DeliveryEnum : int { NotChoosen = 0, Mail = 1, Personal = 2 };

// What the order mail says for each choice.
const char* PaymentMailText(PaymentEnum payment);
const char* DeliveryMailText(DeliveryEnum delivery);

struct OrderInfo {
    std::string fullName;
    std::string address;
    std::string city;
    std::string email;
    std::string mobileNumber;
    std::int32_t orderNumber = 0;  // copies, not an order id
    std::int32_t totalPrice = 0;   // kuna
    std::string dedicatedTo;
    std::string childName;
    std::string childLastName;
    std::string momName;
    std::string dadName;
    std::string hairColor;
    std::string bestFriendName;
    std::string secondBestFriendName;
    std::string sportName;
    std::string thought;
    std::string jobName;
    std::string dateOfBirth;
    std::string foodName;
    PaymentEnum paymentEnum = PaymentEnum::NotChoosen;
    DeliveryEnum deliveryEnum = DeliveryEnum::NotChoosen;

    // Lists the fields by hand, so one added to the struct stays unknown to the inspector until it
    // is added here too.
    void describe(Inspector& in) {
        in.BK_FIELD(fullName)
            .BK_FIELD(address)
            .BK_FIELD(city)
            .BK_FIELD(email)
            .BK_FIELD(mobileNumber)
            .BK_FIELD(orderNumber)
            .BK_FIELD(totalPrice)
            .BK_FIELD(dedicatedTo)
            .BK_FIELD(childName)
            .BK_FIELD(childLastName)
            .BK_FIELD(momName)
            .BK_FIELD(dadName)
            .BK_FIELD(hairColor)
            .BK_FIELD(bestFriendName)
            .BK_FIELD(secondBestFriendName)
            .BK_FIELD(sportName)
            .BK_FIELD(thought)
            .BK_FIELD(jobName)
            .BK_FIELD(dateOfBirth)
            .BK_FIELD(foodName)
            .BK_FIELD(paymentEnum)
            .BK_FIELD(deliveryEnum);
    }
};

}  // namespace bk
