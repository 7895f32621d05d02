#pragma once
#include "engine/scene/component.h"

namespace bk {

// Hides the object it sits on; bound to a control or the end of an animation.
class HideObjectHelper final : public Component {
public:
    std::string_view typeName() const override { return "HideObjectHelper"; }
    void describe(Inspector& in) override { in.op("HideObject", &HideObjectHelper::HideObject); }
    void HideObject();
};

}  // namespace bk
