#pragma once
// Tells the parent on screen when a link or a mail did not open: the opener is started and
// left alone, so its failure is learnt a few frames later, on whatever screen is shown then.

#include <string_view>

#include "engine/scene/component.h"
#include "engine/platform.h"

namespace bk {

class LinkNoticeManager final : public Component {
public:
    std::string_view typeName() const override { return "LinkNoticeManager"; }
    void update(float dt) override;

    static std::string_view NoticeFor(const Services::OpenFailure& failure);
};

}  // namespace bk
