#pragma once
#include "engine/scene/component.h"

namespace bk {

// Sits on the canvas; on large, tablet-shaped screens the interface scales with the height.
// The rule follows the screen: a window resized to a phone's shape lays out as one started so.
class CanvasManager final : public Component {
public:
    std::string_view typeName() const override { return "CanvasManager"; }
    void describe(Inspector& in) override;
    void awake() override;
    void update(float dt) override;

    static float DeviceDiagonalSizeInInches();
    // The layout rule for a screen of w x h pixels and that diagonal: true when the scaler
    // should match the height.
    static bool ShouldMatchHeight(int widthPx, int heightPx, float diagonalInches);

private:
    void ApplyRule();
    int ruledWidth = 0, ruledHeight = 0;
    float ruledDpi = 0;
    float layoutMatch = 0;  // the layout's own factor, for screens the rule leaves alone
};

}  // namespace bk
