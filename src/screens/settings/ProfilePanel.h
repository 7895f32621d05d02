#pragma once
// The settings screen: the options tab (switches, lullaby choice, replays, document links) and
// the profiles tab (the child profiles and the name catalogue).

#include "engine/component.h"

namespace bk {

class ProfilePanel final : public Component {
public:
    std::string_view typeName() const override { return "ProfilePanel"; }
    void describe(Inspector& in) override;

    // Builds the profile list, then names and colours its rows.
    void InstantiateEntityList();
};

}  // namespace bk
