#pragma once
// Copies the stored preference keys into the central state at start.

#include "engine/scene/component.h"

namespace bk {

class DataManager;
class PreferenceStore;

class LoadDataManager final : public Component {
public:
    std::string_view typeName() const override { return "LoadDataManager"; }
    void awake() override;
    void start() override;

    // Every key the store holds, in the order of the key table; absent keys keep defaults.
    static void LoadPreferences(const PreferenceStore& store, DataManager& data);

    DataManager* dataManager = nullptr;
};

}  // namespace bk
