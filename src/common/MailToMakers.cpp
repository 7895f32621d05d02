/*
 * Sends a mail through the platform's link opener, or tells the user on screen that there is no
 * usable address. The address is looked up in the settings at each call, so nothing is cached
 * here. The notice element is built on first use and then reused.
 */
#include "common/MailToMakers.h"

#include "common/ContactAddress.h"
#include "common/MailLink.h"
#include "engine/scene/component.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"

namespace bk {

void OpenMailToMakers(Component& screen, std::string_view subject, std::string_view body) {
    Platform& platform = screen.engine().platform();
    if (auto address = ContactMailAddress(platform.settings)) {
        platform.services.openLink(MailLink(*address, subject, body));
        return;
    }
    ShowNotice(screen.element(), kNoRecipientNotice);
}

void ShowNotice(Element& screen, std::string_view text) {
    Element* notice = screen.find("Notice");
    if (!notice) {
        auto made = std::make_unique<Element>("Notice");
        made->rect = RectFacet{0, -120, 960, 220};
        made->rect->anchorX = 0.5f;
        made->rect->anchorY = 1;
        made->rect->pivotX = 0.5f;
        made->rect->pivotY = 1;
        made->image = ImageFacet{};
        made->image->color = {40, 40, 48, 235};
        made->image->cornerRadius = 36;
        made->text = TextFacet{};
        made->text->color = {255, 255, 255, 255};
        made->text->size = 44;
        made->button = ButtonFacet{};
        // The handler needs a plain pointer because `made` gives up ownership below. The handler
        // sits in the element's own button, and a tap only hides the element, so the next call
        // finds it again.
        Element* self = made.get();
        made->button->onClick.push_back(Action{"", {}, [self] { self->setActive(false); }});
        notice = screen.addChild(std::move(made));
    }
    notice->setText(std::string(text));
    // Asked for at every showing, since children may have been added after the notice was made.
    notice->setSiblingIndex(int(screen.childCount()));
    notice->setActive(true);
}

}  // namespace bk
