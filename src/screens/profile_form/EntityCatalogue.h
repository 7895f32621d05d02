#pragma once
// One word catalogue as the profile form lists it: the entries behind a kind in display
// order, their texts and ids, and which of them a child of a given gender is offered.

#include <cstdint>
#include <optional>
#include <string>

#include "records/Enums.h"

namespace bk {

class AudioDataManager;

namespace profileform {

class EntityCatalogue {
public:
    EntityCatalogue(AudioDataManager& words, EntitiesEnum kind) : words_(words), kind_(kind) {}

    int size() const;
    // Entry i in display order: its text (`name` for names, else `description`) and id.
    std::string textAt(int i) const;
    std::int32_t idAt(int i) const;
    // Mum: female names; dad: male names; the love interest: the other gender; the child,
    // the friends and the job: the child's gender; every other kind: all entries.
    bool isOffered(int i, GenderEnum child) const;
    // The text of the entry a profile holds by id, or none when no entry has that id.
    std::optional<std::string> textOfId(std::int32_t id) const;

private:
    AudioDataManager& words_;
    EntitiesEnum kind_;
};

}  // namespace profileform
}  // namespace bk
