/*
 * Holds the fixed facts about each kind of form row and answers from the kind and the child's
 * gender alone, with no state of its own. The captions sit in a table indexed by the kind's
 * number, while the profile fields are reached through a switch. IsRequired builds on IsRowShown,
 * so the form's visible rows and its completeness check cannot disagree. A number from outside has
 * to pass IsKind before it is cast to a kind, because the table lookup does not check it.
 */
#include "screens/profile_form/EntityKinds.h"

#include <array>

namespace bk::profileform {

namespace {

struct KindText {
    const char* boyLabel;
    const char* girlLabel;
    bool search;
};

// The position in the table is the numeric value of EntitiesEnum, so a new or moved kind must
// change both together. Too few entries would still compile and leave null captions at the end.
constexpr std::array<KindText, kKinds> kTexts{{
    {"Ime djeteta", "Ime djeteta", true},
    {"Kosa", "Kosa", false},
    {"Sretna misao", "Sretna misao", false},
    {"Najdraži sport", "Najdraži sport", false},
    {"Najdraža igračka", "Najdraža igračka", false},
    {"Najdraža hrana", "Najdraža hrana", false},
    {"Ime mame", "Ime mame", true},
    {"Ime tate", "Ime tate", true},
    {"Ime najboljeg prijatelja", "Ime najbolje prijateljice", true},
    {"2. najbolji prijatelj", "2. najbolja prijateljica", true},
    {"Ime simpatije", "Ime simpatije", true},
    {"Kosa simpatije", "Kosa simpatije", false},
    {"Što želi biti kad odraste", "Što želi biti kad odraste", false},
    {"Boja očiju", "Boja očiju", false},
}};

// Unchecked: a value outside 0 to 13 reads past the table.
const KindText& TextOf(EntitiesEnum kind) { return kTexts[static_cast<std::size_t>(kind)]; }

// These are the rows IsRowShown hides for a girl.
bool IsGirlsOptional(EntitiesEnum kind) {
    return kind == EntitiesEnum::FavoriteSport || kind == EntitiesEnum::FavoriteToy;
}

}  // namespace

bool IsKind(int number) { return number >= 0 && number < kKinds; }

std::string FormLabel(EntitiesEnum kind, GenderEnum gender) {
    const KindText& t = TextOf(kind);
    return gender == GenderEnum::Female ? t.girlLabel : t.boyLabel;
}

// The child's own name is typed or searched, so its list has a prompt as title instead of the
// row's label.
std::string ListTitle(EntitiesEnum kind, GenderEnum gender) {
    return kind == EntitiesEnum::Name ? "Upiši ime" : FormLabel(kind, gender);
}

bool HasSearch(EntitiesEnum kind) { return TextOf(kind).search; }

bool IsRowShown(EntitiesEnum kind, GenderEnum gender) {
    return gender != GenderEnum::Female || !IsGirlsOptional(kind);
}

// A hidden row must not be required, or the form could never be completed. For a girl sport and
// toy drop out as hidden, and food is shown but may stay empty; for a boy each of the fourteen is
// required.
bool IsRequired(EntitiesEnum kind, GenderEnum gender) {
    return IsRowShown(kind, gender) &&
           !(gender == GenderEnum::Female && kind == EntitiesEnum::FavoriteFood);
}

// Returns a reference into the given profile, so assigning to it changes that profile at once; it
// is valid only as long as the profile is.
std::int32_t& FieldOf(Profile& p, EntitiesEnum kind) {
    switch (kind) {
        case EntitiesEnum::Name: return p.nameIndex;
        case EntitiesEnum::Hair: return p.hairIndex;
        case EntitiesEnum::HappyThought: return p.happyThoughtIndex;
        case EntitiesEnum::FavoriteSport: return p.sportIndex;
        case EntitiesEnum::FavoriteToy: return p.toyIndex;
        case EntitiesEnum::FavoriteFood: return p.foodIndex;
        case EntitiesEnum::MomName: return p.momIndex;
        case EntitiesEnum::DadName: return p.dadIndex;
        case EntitiesEnum::BestFriendName: return p.friendNameIndex;
        case EntitiesEnum::SecondBestFriendName: return p.secondFriendNameIndex;
        case EntitiesEnum::LoveInterestName: return p.loveInterestIndex;
        case EntitiesEnum::LoveInterestHair: return p.loveInterestHairIndex;
        case EntitiesEnum::JobName: return p.jobIndex;
        case EntitiesEnum::EyeColor: return p.eyeColorIndex;
    }
    return p.nameIndex;  // unreachable: every kind is listed above
}

// Any value but 1 counts as male, an unset or unexpected one too.
GenderEnum GenderOf(std::int32_t stored) { return stored == 1 ? GenderEnum::Female : GenderEnum::Male; }

}  // namespace bk::profileform
