#pragma once
// Keeps the device awake while the app is open and, after a stretch of untouched playback,
// covers the screen with the dark power-saver overlay.

#include "engine/scene/component.h"

namespace bk {

class AudioManager;
class DataManager;
class Element;

class PowerSaverManager final : public Component {
public:
    std::string_view typeName() const override { return "PowerSaverManager"; }
    void describe(Inspector& in) override;
    void start() override;
    void update(float dt) override;

    float timer = 0;
    int activatePowerSaverScreen = 30;
    bool powerSaverScreenOn = false;
    Element* powerSaverPanel = nullptr;

private:
    bool TouchedThisFrame();

    AudioManager* audioManager = nullptr;
    DataManager* dataManager = nullptr;
};

}  // namespace bk
