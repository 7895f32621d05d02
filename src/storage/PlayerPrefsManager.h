#pragma once
// The driver's door to the preferences: a getter and a setter per row of the key table,
// named as the table says. The app itself uses Preferences.

#include "engine/scene/component.h"
#include "storage/Preferences.h"

namespace bk {

// A component on "ScriptsManager", so that the driver can reach the pairs.
class PlayerPrefsManager final : public Component {
public:
    std::string_view typeName() const override { return "PlayerPrefsManager"; }
    void describe(Inspector& in) override;

private:
    Preferences prefs();
};

}  // namespace bk
