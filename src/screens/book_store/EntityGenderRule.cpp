/*
 * Decides by gender whether an entry is offered, as a yes, a no or an empty result when no rule
 * applies. Names, best friends and jobs follow the book's gender, the love interest takes the
 * opposite one, and parents ignore the book. An entry that is neither 0 nor 1 passes both filters.
 */
#include "screens/book_store/EntityGenderRule.h"

namespace bk {

namespace {
constexpr int kMale = 0, kFemale = 1;

// "Female entries": those of gender 0 are hidden; "male entries": those of gender 1.
bool FemaleShows(int gender) { return gender != kMale; }
bool MaleShows(int gender) { return gender != kFemale; }

// For a girls' book (1) with the flag true, an entry of gender 0 is hidden; with the flag false,
// an entry of gender 1 is. A boys' book swaps the two.
std::optional<bool> ByBook(int bookGender, int gender, bool girlsBookWantsFemale) {
    if (bookGender == kFemale) return girlsBookWantsFemale ? FemaleShows(gender) : MaleShows(gender);
    if (bookGender == kMale) return girlsBookWantsFemale ? MaleShows(gender) : FemaleShows(gender);
    return std::nullopt;
}
}  // namespace

std::optional<bool> GenderRuleShows(EntitiesEnum kind, int bookGender, int entryGender) {
    switch (kind) {
        case EntitiesEnum::Name:
        case EntitiesEnum::BestFriendName:
        case EntitiesEnum::SecondBestFriendName:
        case EntitiesEnum::JobName: return ByBook(bookGender, entryGender, true);
        case EntitiesEnum::LoveInterestName: return ByBook(bookGender, entryGender, false);
        case EntitiesEnum::MomName: return FemaleShows(entryGender);
        case EntitiesEnum::DadName: return MaleShows(entryGender);
        default: return std::nullopt;
    }
}

}  // namespace bk
