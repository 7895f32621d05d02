#pragma once
// Push notifications: the app only notes what arrives; showing them is the platform's business.

#include <string>

#include "engine/scene/component.h"

namespace bk {

class Services;

class FirebaseNotificationManager final : public Component {
public:
    std::string_view typeName() const override { return "FirebaseNotificationManager"; }
    void describe(Inspector& in) override;
    void start() override;
    ~FirebaseNotificationManager() override;

    // The token is a secret of the device: its value is never logged or stored.
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& sender);

private:
    Services* services_ = nullptr;
};

}  // namespace bk
