#pragma once
#include <string>

#include "engine/scene/component.h"

namespace bk {

// Lives in the launch scene and loads the app's scene at start.
class ChangeSceneHelper final : public Component {
public:
    std::string_view typeName() const override { return "ChangeSceneHelper"; }
    void describe(Inspector& in) override { in.field("sceneName", sceneName); }
    void start() override;
    std::string sceneName = "Main";
};

}  // namespace bk
