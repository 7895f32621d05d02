/*
 * Plain data for one book: texts, picture paths, prices and flags, with describe() passing the
 * fields to an Inspector. Nothing here checks or computes a value.
 */
#pragma once
// One printed book of the book store's catalogue.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/inspect.h"

namespace bk {

struct Book {
    std::int32_t id = 0;
    std::string title;
    std::string image;                       // picture resource path
    std::vector<std::string> displayImages;  // picture resource paths of the spreads
    std::string description;
    std::int32_t numberOfPages = 0;
    std::int32_t price = 0;
    // Stored next to price and discount and not derived from them here, so whoever changes one
    // must keep the others in step.
    std::int32_t priceWithDiscount = 0;
    std::int32_t discount = 0;
    std::int32_t domesticDeliveryPrice = 0;
    std::int32_t internationalDeliveryPrice = 0;
    std::int32_t pointsNeededToForDiscount = 0;
    std::int32_t ifOrderMoreThanNumber = 0;
    std::int32_t ifOrderMoreThanDiscount = 0;
    bool isClickedOnOnce = false;
    bool isNewStory = false;
    bool isBookPersonalized = false;
    // A plain number and not GenderEnum. It is 0 by default, so 0 alone does not show that a value
    // was set.
    std::int32_t personalizedGenderType = 0;

    // Lists the members in the order they are declared; a new member must be added here too, or
    // the inspector will not get it.
    void describe(Inspector& in) {
        in.BK_FIELD(id)
            .BK_FIELD(title)
            .BK_FIELD(image)
            .BK_FIELD(displayImages)
            .BK_FIELD(description)
            .BK_FIELD(numberOfPages)
            .BK_FIELD(price)
            .BK_FIELD(priceWithDiscount)
            .BK_FIELD(discount)
            .BK_FIELD(domesticDeliveryPrice)
            .BK_FIELD(internationalDeliveryPrice)
            .BK_FIELD(pointsNeededToForDiscount)
            .BK_FIELD(ifOrderMoreThanNumber)
            .BK_FIELD(ifOrderMoreThanDiscount)
            .BK_FIELD(isClickedOnOnce)
            .BK_FIELD(isNewStory)
            .BK_FIELD(isBookPersonalized)
            .BK_FIELD(personalizedGenderType);
    }
};

}  // namespace bk
