#pragma once
#include "engine/scene/component.h"

namespace bk {

// Sits on the canvas; on large, tablet-shaped screens the interface scales with the height.
class CanvasManager final : public Component {
public:
    std::string_view typeName() const override { return "CanvasManager"; }
    void describe(Inspector& in) override;
    void awake() override;

    static float DeviceDiagonalSizeInInches();
    // The layout rule for a screen of w x h pixels and that diagonal: true when the scaler
    // should match the height.
    static bool ShouldMatchHeight(int widthPx, int heightPx, float diagonalInches);
};

}  // namespace bk
