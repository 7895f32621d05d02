/*
 * Every helper goes through addBox, which gives the new element to its parent and returns a plain
 * pointer for further set-up, not for deleting.
 */
#pragma once
// Small element trees for the render and input tests.

#include <memory>
#include <string>

#include "engine/scene/element.h"

namespace bk::test {

inline Element* addBox(Element& parent, const std::string& name, float x, float y, float w, float h) {
    auto e = std::make_unique<Element>(name);
    e->rect = RectFacet{};
    e->rect->x = x;
    e->rect->y = y;
    e->rect->w = w;
    e->rect->h = h;
    return parent.addChild(std::move(e));
}

inline Element* addStretched(Element& parent, const std::string& name) {
    Element* e = addBox(parent, name, 0, 0, 0, 0);
    // Position and size stay zero, so stretching both ways makes the element fill its parent
    // without margins.
    e->rect->stretchX = e->rect->stretchY = true;
    return e;
}

inline Element* addImage(Element& parent, const std::string& name, float x, float y, float w, float h, Color c) {
    Element* e = addBox(parent, name, x, y, w, h);
    e->image = ImageFacet{};
    e->image->color = c;
    return e;
}

}  // namespace bk::test
