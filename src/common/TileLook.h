/*
 * Setters that screens can call on elements they may not have found: a null element is ignored,
 * and so is a missing image or button where one is needed. onClick() differs in that it creates
 * the missing button.
 */
#pragma once
// Colours and small element helpers that the tiles of several screens share.

#include <string>
#include <string_view>

#include "engine/scene/element.h"

namespace bk::tile {

inline constexpr Color kGirls{255, 106, 181, 255};
inline constexpr Color kBoys{39, 139, 255, 255};

inline void show(Element* e, bool visible) {
    if (e) e->setActive(visible);
}
inline void setText(Element* e, std::string text) {
    if (e) e->setText(std::move(text));
}
inline void setPicture(Element* e, std::string picture) {
    if (e) e->setPicture(std::move(picture));
}
inline void setColor(Element* e, Color color) {
    if (e && e->image) e->image->color = color;
}
inline void setFill(Element* e, float fill) {
    // Keeps the fill within 0 to 1: -0.2 becomes 0 and 1.5 becomes 1.
    if (e && e->image) e->image->fill = fill < 0 ? 0 : (fill > 1 ? 1 : fill);
}
inline void setInteractable(Element* e, bool interactable) {
    if (e && e->button) e->button->interactable = interactable;
}
// Replaces a control's click actions by code.
inline void onClick(Element* e, std::vector<Action> actions) {
    if (!e) return;
    // Makes a plain element clickable; an existing button keeps its other settings and loses only
    // its old actions.
    if (!e->button) e->button.emplace();
    e->button->onClick = std::move(actions);
}
inline Action code(std::function<void()> fn) {
    Action a;
    a.code = std::move(fn);
    return a;
}

}  // namespace bk::tile
