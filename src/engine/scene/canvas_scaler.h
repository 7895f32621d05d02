#pragma once
// How the reference canvas maps onto the screen: with a match factor of 0 the width decides
// the scale, with 1 the height does (tablets), in between a blend. On a canvas wider than
// the reference, `keepReferenceColumn` keeps layouts drawn for the reference width in a
// centred column of that width, while what stretches across still fills the screen.

#include "engine/scene/component.h"

namespace bk {

class CanvasScaler final : public Component {
public:
    std::string_view typeName() const override { return "CanvasScaler"; }
    void describe(Inspector& in) override {
        in.field("referenceWidth", referenceWidth)
            .field("referenceHeight", referenceHeight)
            .field("matchWidthOrHeight", matchWidthOrHeight)
            .field("keepReferenceColumn", keepReferenceColumn)
            .field("tileUnitsPerInch", tileUnitsPerInch);
    }
    float referenceWidth = 1080, referenceHeight = 1920;
    float matchWidthOrHeight = 0;
    bool keepReferenceColumn = false;
    // Layout units per inch of a screen matched by its height above which the tiles of grids
    // that fit their cells grow (at most by a quarter); 0 leaves them as they fit.
    float tileUnitsPerInch = 0;
};

}  // namespace bk
