#pragma once
// What the driver shows as the component "Platform": the clock and what the platform
// services recorded.

#include "engine/scene/component.h"

namespace bk {

class PlatformInfo final : public Component {
public:
    std::string_view typeName() const override { return "Platform"; }
    void describe(Inspector& in) override;
};

}  // namespace bk
