/*
 * Runs a rating prompt by switching three holders on and off. A tapped star replaces the star row
 * with holder45; the other handlers pass on to RateUsManager or to a mail to the makers. Closing
 * goes through ResetPanel(), so each new showing begins at the star row.
 */
#include "services/RateUsPanel.h"

#include <string>

#include "common/ContactAddress.h"
#include "common/MailLink.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene/scene.h"
#include "services/RateUsManager.h"
#include "common/MailToMakers.h"

namespace bk {

namespace {
void show(Element* e, bool visible) {
    if (e) e->setActive(visible);
}
}  // namespace

void RateUsPanel::describe(Inspector& in) {
    in.field("holder", holder).field("holder123", holder123).field("holder45", holder45);
    for (int k = 0; k < 5; ++k) {
        in.field("star" + std::to_string(k), star[k]);
        // k is captured by value because the loop is long over when the operation is called. The
        // star is fixed by the operation's name, hence no arguments.
        in.op("OnClickStar" + std::to_string(k), [this, k](std::vector<CallArg>& args) {
            if (!args.empty()) return CallResult{false, "too many arguments", std::nullopt};
            OnClickStar(k);
            return CallResult{};
        });
    }
    in.op("OnClickRateApp", &RateUsPanel::OnClickRateApp);
    in.op("OnClickOpenMail", &RateUsPanel::OnClickOpenMail);
    in.op("OnClickCloseRateUsPanel", &RateUsPanel::OnClickCloseRateUsPanel);
}

void RateUsPanel::awake() { rateUsManager = scene().findOn<RateUsManager>("ScriptsManager"); }

// Only the tapped star is filled; every star leads to the same follow-up.
void RateUsPanel::OnClickStar(int tapped) {
    FillStars(tapped);
    show(holder, false);
    show(holder123, false);
    show(holder45, true);
}

// Fills the one star whose index equals the argument, not those before it: 2 fills star[2] alone,
// and -1 matches none, which empties the row.
void RateUsPanel::FillStars(int tapped) {
    for (int k = 0; k < 5; ++k) {
        Element* image = star[k] ? star[k]->get("Image") : nullptr;
        if (image) image->setPicture(k == tapped ? "Sprites/star_full" : "Sprites/star_empty");
    }
}

void RateUsPanel::OnClickRateApp() {
    // Reached by the driver also before the prompt was ever shown (and awoken).
    if (!rateUsManager) awake();
    if (rateUsManager) rateUsManager->OpenRateUsOnStores();
    else Log::error("RateUsPanel: no RateUsManager on ScriptsManager");
}

// The prompt is reset and hidden first, so it is back at the stars whatever becomes of the mail.
void RateUsPanel::OnClickOpenMail() {
    OnClickCloseRateUsPanel();
    OpenMailToMakers(*this, kSuggestionSubject, kSuggestionBody);
}

void RateUsPanel::ResetPanel() {
    FillStars(-1);
    show(holder, true);
    show(holder123, false);
    show(holder45, false);
}

void RateUsPanel::OnClickCloseRateUsPanel() {
    ResetPanel();
    element().setActive(false);
}

}  // namespace bk
