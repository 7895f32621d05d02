#pragma once
// A child profile: the gender and the ids of the fourteen chosen words.

#include <cstdint>

#include "engine/inspect.h"

namespace bk {

struct Profile {
    std::int32_t genderType = 0;  // GenderEnum
    std::int32_t nameIndex = 0;
    std::int32_t hairIndex = 0;
    std::int32_t happyThoughtIndex = 0;
    std::int32_t sportIndex = 0;
    std::int32_t toyIndex = 0;
    std::int32_t foodIndex = 0;
    std::int32_t momIndex = 0;
    std::int32_t dadIndex = 0;
    std::int32_t friendNameIndex = 0;
    std::int32_t secondFriendNameIndex = 0;
    std::int32_t loveInterestIndex = 0;
    std::int32_t loveInterestHairIndex = 0;
    std::int32_t jobIndex = 0;
    std::int32_t eyeColorIndex = 0;

    bool operator==(const Profile&) const = default;

    void describe(Inspector& in) {
        in.field("genderType", genderType)
            .field("nameIndex", nameIndex)
            .field("hairIndex", hairIndex)
            .field("happyThoughtIndex", happyThoughtIndex)
            .field("sportIndex", sportIndex)
            .field("toyIndex", toyIndex)
            .field("foodIndex", foodIndex)
            .field("momIndex", momIndex)
            .field("dadIndex", dadIndex)
            .field("friendNameIndex", friendNameIndex)
            .field("secondFriendNameIndex", secondFriendNameIndex)
            .field("loveInterestIndex", loveInterestIndex)
            .field("loveInterestHairIndex", loveInterestHairIndex)
            .field("jobIndex", jobIndex)
            .field("eyeColorIndex", eyeColorIndex);
    }
};

}  // namespace bk
