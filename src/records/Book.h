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
    std::int32_t personalizedGenderType = 0;

    void describe(Inspector& in) {
        in.field("id", id)
            .field("title", title)
            .field("image", image)
            .field("displayImages", displayImages)
            .field("description", description)
            .field("numberOfPages", numberOfPages)
            .field("price", price)
            .field("priceWithDiscount", priceWithDiscount)
            .field("discount", discount)
            .field("domesticDeliveryPrice", domesticDeliveryPrice)
            .field("internationalDeliveryPrice", internationalDeliveryPrice)
            .field("pointsNeededToForDiscount", pointsNeededToForDiscount)
            .field("ifOrderMoreThanNumber", ifOrderMoreThanNumber)
            .field("ifOrderMoreThanDiscount", ifOrderMoreThanDiscount)
            .field("isClickedOnOnce", isClickedOnOnce)
            .field("isNewStory", isNewStory)
            .field("isBookPersonalized", isBookPersonalized)
            .field("personalizedGenderType", personalizedGenderType);
    }
};

}  // namespace bk
