#pragma once
#include "engine/scene/component.h"
#include "records/AchievementEnums.h"

namespace bk {

class AchievementManager;
class DataManager;

// The games service's sign-in state; the app never signs in, so it stays false.
class ServicesManager final : public Component {
public:
    std::string_view typeName() const override { return "ServicesManager"; }
    void describe(Inspector& in) override { in.field("IsConnectedToGoogleServices", IsConnectedToGoogleServices); }
    void start() override;
    // Where the achievement manager's claims arrive. The app never signs in, so nothing is
    // reported and a claim stays on the device.
    void ReportAchievement(AchievementEnums achievement);

    bool IsConnectedToGoogleServices = false;
    AchievementManager* achievementManager = nullptr;
    DataManager* dataManager = nullptr;
};

}  // namespace bk
