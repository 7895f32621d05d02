#pragma once
// A child profile: the gender and the ids of the fourteen chosen words.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

    void describe(Inspector& in);
};

// Every field once: its name in the driver, the layouts and the catalogue, its element in
// the profiles file (as stored files have it), and the member.
struct ProfileField {
    std::string_view name;
    std::string_view xmlElement;
    std::int32_t Profile::*member;
};

inline constexpr std::array<ProfileField, 15> kProfileFields{{
    {"genderType", "GenderType", &Profile::genderType},
    {"nameIndex", "NameIndex", &Profile::nameIndex},
    {"hairIndex", "HairIndex", &Profile::hairIndex},
    {"happyThoughtIndex", "HappyThoughtIndex", &Profile::happyThoughtIndex},
    {"sportIndex", "SportIndex", &Profile::sportIndex},
    {"toyIndex", "ToyIndex", &Profile::toyIndex},
    {"foodIndex", "FoodIndex", &Profile::foodIndex},
    {"momIndex", "MomIndex", &Profile::momIndex},
    {"dadIndex", "DadIndex", &Profile::dadIndex},
    {"friendNameIndex", "FriendNameIndex", &Profile::friendNameIndex},
    {"secondFriendNameIndex", "SecondFriendNameIndex", &Profile::secondFriendNameIndex},
    {"loveInterestIndex", "LoveInterestIndex", &Profile::loveInterestIndex},
    {"loveInterestHairIndex", "LoveInterestHairIndex", &Profile::loveInterestHairIndex},
    {"jobIndex", "JobIndex", &Profile::jobIndex},
    {"eyeColorIndex", "EyeColor", &Profile::eyeColorIndex},
}};

inline void Profile::describe(Inspector& in) {
    for (const ProfileField& f : kProfileFields) in.field(std::string(f.name), this->*f.member);
}

}  // namespace bk
