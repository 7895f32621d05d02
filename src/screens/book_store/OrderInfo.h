#pragma once
// One book order as the order page collects it; the screen keeps one for the whole run.

#include <cstdint>
#include <string>

#include "engine/inspect.h"

namespace bk {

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

    void describe(Inspector& in) {
        in.field("fullName", fullName)
            .field("address", address)
            .field("city", city)
            .field("email", email)
            .field("mobileNumber", mobileNumber)
            .field("orderNumber", orderNumber)
            .field("totalPrice", totalPrice)
            .field("dedicatedTo", dedicatedTo)
            .field("childName", childName)
            .field("childLastName", childLastName)
            .field("momName", momName)
            .field("dadName", dadName)
            .field("hairColor", hairColor)
            .field("bestFriendName", bestFriendName)
            .field("secondBestFriendName", secondBestFriendName)
            .field("sportName", sportName)
            .field("thought", thought)
            .field("jobName", jobName)
            .field("dateOfBirth", dateOfBirth)
            .field("foodName", foodName)
            .field("paymentEnum", paymentEnum)
            .field("deliveryEnum", deliveryEnum);
    }
};

}  // namespace bk
