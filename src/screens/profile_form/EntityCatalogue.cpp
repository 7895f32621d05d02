/*
 * Answers the profile form's questions about one kind of word by reading the lists held in
 * AudioDataManager; it keeps no copy, so answers follow the lists as they are now. Name kinds
 * share the single names list and are told apart by gender, while other kinds each go through
 * WithDescribedList to their own list, the two hair kinds sharing one. Positions and ids are
 * different things: a row is addressed by position, a profile stores the id. A bad position or
 * unknown id gives an empty answer instead of an error.
 */
#include "screens/profile_form/EntityCatalogue.h"


#include "audio/AudioDataManager.h"

namespace bk::profileform {

namespace {

// These six kinds read words_.names, whose entries have `name` where the other lists have
// `description`. Test this before calling WithDescribedList.
bool IsNameKind(EntitiesEnum kind) {
    switch (kind) {
        case EntitiesEnum::Name:
        case EntitiesEnum::MomName:
        case EntitiesEnum::DadName:
        case EntitiesEnum::BestFriendName:
        case EntitiesEnum::SecondBestFriendName:
        case EntitiesEnum::LoveInterestName: return true;
        default: return false;
    }
}

// Calls `f` with the catalogue behind a kind that is not a name kind.
template <class F>
decltype(auto) WithDescribedList(AudioDataManager& w, EntitiesEnum kind, F&& f) {
    // A kind without its own case lands on the hair list, a name kind too, so a new kind with its
    // own list needs a case here.
    switch (kind) {
        case EntitiesEnum::HappyThought: return f(w.thoughts);
        case EntitiesEnum::FavoriteSport: return f(w.sports);
        case EntitiesEnum::FavoriteToy: return f(w.toys);
        case EntitiesEnum::FavoriteFood: return f(w.foods);
        case EntitiesEnum::JobName: return f(w.jobs);
        case EntitiesEnum::EyeColor: return f(w.eyeColors);
        default: return f(w.hair);  // Hair and LoveInterestHair
    }
}

// The size is cast to int so that a negative i is compared as a signed number and rejected.
template <class List>
bool InRange(const List& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size());
}

// Entries store gender as 0 for male and 1 for female. For a girl (1) the love interest gives 1 -
// 1 = 0, male names; for a boy it gives 1.
int NameGenderOffered(EntitiesEnum kind, GenderEnum child) {
    int own = static_cast<int>(child);
    switch (kind) {
        case EntitiesEnum::MomName: return 1;
        case EntitiesEnum::DadName: return 0;
        case EntitiesEnum::LoveInterestName: return 1 - own;
        default: return own;
    }
}

}  // namespace

int EntityCatalogue::size() const { return words_.GetCurrentEntityListLenght(kind_); }

std::string EntityCatalogue::textAt(int i) const {
    if (IsNameKind(kind_)) return InRange(words_.names, i) ? words_.names[i].name : std::string();
    return WithDescribedList(words_, kind_, [i](const auto& list) {
        return InRange(list, i) ? list[i].description : std::string();
    });
}

// -1 stands for "no entry at this position".
std::int32_t EntityCatalogue::idAt(int i) const {
    if (IsNameKind(kind_)) return InRange(words_.names, i) ? words_.names[i].id : -1;
    return WithDescribedList(words_, kind_, [i](const auto& list) {
        return InRange(list, i) ? list[i].id : std::int32_t{-1};
    });
}

bool EntityCatalogue::isOffered(int i, GenderEnum child) const {
    if (IsNameKind(kind_)) {
        return InRange(words_.names, i) && words_.names[i].gender == NameGenderOffered(kind_, child);
    }
    // Jobs are the one described list filtered by gender, since its entries carry one.
    if (kind_ == EntitiesEnum::JobName) {
        return InRange(words_.jobs, i) && words_.jobs[i].gender == static_cast<int>(child);
    }
    return i >= 0 && i < size();
}

std::optional<std::string> EntityCatalogue::textOfId(std::int32_t id) const {
    if (IsNameKind(kind_)) {
        const Name* n = words_.GetProfileNameObject(id);
        return n ? std::optional<std::string>(n->name) : std::nullopt;
    }
    // The first entry with the id wins. The return type is spelled out because the lambda returns
    // both a string and nullopt.
    return WithDescribedList(words_, kind_, [id](const auto& list) -> std::optional<std::string> {
        for (const auto& entry : list)
            if (entry.id == id) return entry.description;
        return std::nullopt;
    });
}

}  // namespace bk::profileform
