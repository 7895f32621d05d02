#pragma once
// How the reference canvas maps onto the screen: with a match factor of 0 the width decides
// the scale, with 1 the height does (tablets), in between a blend.

#include "engine/component.h"

namespace bk {

class CanvasScaler final : public Component {
public:
    std::string_view typeName() const override { return "CanvasScaler"; }
    void describe(Inspector& in) override {
        in.field("referenceWidth", referenceWidth)
            .field("referenceHeight", referenceHeight)
            .field("matchWidthOrHeight", matchWidthOrHeight);
    }
    float referenceWidth = 1080, referenceHeight = 1920;
    float matchWidthOrHeight = 0;
};

}  // namespace bk
