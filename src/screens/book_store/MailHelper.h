#pragma once
// The order mails of the book store, written in Croatian for the buyer's own mail program.
// The texts mark line breaks with "<br/>" and hold no newline: every typed value is kept on
// one line (each run of control characters other than tab becomes one space).

#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace bk {

class MailHelper final : public Component {
public:
    std::string_view typeName() const override { return "MailHelper"; }
    void describe(Inspector& in) override;
    void awake() override;

    // The order text of a book without personalisation.
    std::string ComposeMail(const std::string& title, std::int32_t orderNumber, std::int32_t totalPrice,
                            const std::string& fullName, const std::string& address, const std::string& city,
                            const std::string& email, const std::string& mobileNumber,
                            const std::string& paymentOption, const std::string& deliverOption,
                            bool pointsDiscount, std::int32_t discountPrice);

    // The order text of a personalised book (1 the girls', 2 the boys'); empty for any other id.
    std::string ComposeMailPersonalizedOrder(
        std::int32_t bookId, const std::string& title, const std::string& childName, const std::string& momName,
        const std::string& dadName, const std::string& hairColor, const std::string& bestFriendName,
        const std::string& secondBestFriendName, const std::string& sport, const std::string& thought,
        const std::string& jobName, const std::string& dateOfBirth, std::int32_t orderNumber,
        std::int32_t totalPrice, const std::string& dedicatedTo, const std::string& fullName,
        const std::string& address, const std::string& city, const std::string& email,
        const std::string& mobileNumber, const std::string& paymentOption, const std::string& deliverOption,
        bool pointsDiscount, std::int32_t discountPrice, const std::string& foodName,
        const std::string& childLastName);

private:
    std::string DeliveryPart(const std::string& fullName, const std::string& address, const std::string& city,
                             const std::string& email, const std::string& mobileNumber,
                             const std::string& paymentOption, const std::string& deliverOption) const;
    std::string ParameterLines(std::int32_t bookId, const std::string& childName, const std::string& momName,
                               const std::string& dadName, const std::string& hairColor,
                               const std::string& bestFriendName, const std::string& secondBestFriendName,
                               const std::string& sport, const std::string& thought, const std::string& jobName,
                               const std::string& foodName) const;

    // A secret agreed with the shop: never logged, shown or exposed to the driver.
    std::string discountCode_;
};

// The text with each run of control characters other than tab (C0, DEL and C1) as one space,
// so that a typed line break cannot break the mail's layout nor join two words.
std::string OneLine(const std::string& text);

}  // namespace bk
