#pragma once
// The dark power-saver overlay: while it is shown the app redraws five times a second;
// a double tap (two taps within one second) removes it.

#include "engine/scene/component.h"

namespace bk {

class PowerSaverPanel final : public Component {
public:
    std::string_view typeName() const override { return "PowerSaverPanel"; }
    void describe(Inspector& in) override;
    void onEnable() override;
    void onDisable() override;
    void update(float dt) override;

    void OnClickClosePanel();

    int clickedCounter = 0;
    bool ifClickedOnce = false;
    float timer = 0;

private:
    void CloseWindow();
};

}  // namespace bk
