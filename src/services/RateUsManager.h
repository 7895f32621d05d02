#pragma once
// The store's page of this app, where the user can rate it.

#include <string>

#include "engine/scene/component.h"

namespace bk {

class DataManager;

class RateUsManager final : public Component {
public:
    std::string_view typeName() const override { return "RateUsManager"; }
    void describe(Inspector& in) override;
    void awake() override;
    void start() override;

    // Opens the store page (a warning when there is none) and marks the app rated for good.
    void OpenRateUsOnStores();

    // Every "{0}" of the template replaced by the package identifier, percent-encoded so
    // that it cannot change the address around it. Empty when either is missing.
    static std::string BuildUrl(const std::string& storeTemplate, const std::string& packageIdentifier);

    // The deployment's "storeAddressTemplate", e.g. ".../store/apps/details?id={0}".
    std::string AndroidRatingURI;
    std::string url;

private:
    DataManager* dataManager = nullptr;
};

}  // namespace bk
