#pragma once
// The fourteen kinds of word a profile form row stands for: their captions, which of them
// a child of each gender sees and must choose, and the profile field each one fills.

#include <cstdint>
#include <string>

#include "records/Enums.h"
#include "records/Profile.h"

namespace bk::profileform {

inline constexpr int kKinds = 14;

// Whether a number from a layout or the driver names one of the fourteen kinds.
bool IsKind(int number);

// The row's label: the friends' labels follow the child's gender.
std::string FormLabel(EntitiesEnum kind, GenderEnum gender);
// The list's title: the label, except for the child's name.
std::string ListTitle(EntitiesEnum kind, GenderEnum gender);
// Only the name lists can be searched.
bool HasSearch(EntitiesEnum kind);

// A girl's form has no sport and no toy row; she need not choose a food either.
bool IsRowShown(EntitiesEnum kind, GenderEnum gender);
bool IsRequired(EntitiesEnum kind, GenderEnum gender);

// The profile field that kind k fills: the (k + 1)-th field after the gender.
std::int32_t& FieldOf(Profile& profile, EntitiesEnum kind);

// The gender of a child as profiles and catalogue entries store it (female 1, else male).
GenderEnum GenderOf(std::int32_t stored);

}  // namespace bk::profileform
