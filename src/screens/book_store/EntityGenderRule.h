#pragma once
// Which catalogue entries a choice list of the book store offers, by the gender the book is
// written for (1 girls, 0 boys). Names and jobs carry a gender; other kinds have no rule.

#include <optional>

#include "records/Enums.h"

namespace bk {

// Whether the row of an entry of gender `entryGender` shows in the list of `kind` for a book
// of gender `bookGender`; empty when no rule holds for that kind and book gender.
std::optional<bool> GenderRuleShows(EntitiesEnum kind, int bookGender, int entryGender);

}  // namespace bk
