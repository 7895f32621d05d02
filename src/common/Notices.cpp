/*
 * Finds the panel now in front and puts a notice on it, building on ShowNotice().
 */
#include "common/Notices.h"

#include "common/MailToMakers.h"
#include "engine/scene/element.h"
#include "engine/scene/scene.h"

namespace bk {

Element* ShownScreen(Scene& scene) {
    Element* canvas = scene.findObject("Canvas");
    if (!canvas) return nullptr;
    // Goes backwards so that the last match wins. With three children i is 2, 1, 0; with none the
    // body never runs.
    for (std::size_t i = canvas->childCount(); i-- > 0;) {
        Element* child = canvas->child(i);
        if (child->activeSelf() && child->name().ends_with("Panel")) return child;
    }
    return nullptr;
}

void ShowNoticeOnShownScreen(Scene& scene, std::string_view text) {
    if (Element* screen = ShownScreen(scene)) ShowNotice(*screen, text);
}

}  // namespace bk
