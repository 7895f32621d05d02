// The book page: spreads, texts and prices, the personalised ribbon, offers and the info
// panel; and the way between the pages and out of the store.

#include "engine/scene/element.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "screens/book_store/BookPanel.h"
#include "common/TileLook.h"

namespace bk {

namespace {
// Fills the store page of one book and moves between it, the info panel, the order page and the
// previous screen. SetBookPanel takes the current book from the data manager and keeps it in the
// shared book pointer, which the ribbon, offer and spread methods then read. The arrows step
// bookSpreadIndex through the book's pictures and wrap at both ends. Closing the info panel starts
// a timed routine that hides it after its slide, so opening it again has to stop that routine
// first.
std::string Kuna(std::int32_t amount) { return std::to_string(amount) + " kn"; }

void SetSize(Element* e, float w, float h) {
    if (!e || !e->rect) return;
    e->rect->w = w;
    e->rect->h = h;
}

// Text formatted with {0} and {1}.
std::string Format2(std::string pattern, const std::string& a, const std::string& b) {
    // {1} is replaced in the text that the first value has already gone into, so a {1} inside that
    // value would be replaced as well; the callers here pass plain numbers.
    for (auto [key, value] : {std::pair{"{0}", a}, std::pair{"{1}", b}}) {
        // The search goes on behind the inserted value, so a value that contained its own
        // placeholder could not keep the loop running forever.
        for (auto at = pattern.find(key); at != std::string::npos; at = pattern.find(key, at + value.size())) {
            pattern.replace(at, 3, value);
        }
    }
    return pattern;
}
}  // namespace

void BookPanel::SetBookPanel() {
    book = dataManager ? dataManager->GetBook() : nullptr;
    if (!book) {
        Log::error("BookPanel: no book to show");
        return;
    }
    bookSpreadIndex = 0;
    ShowSpread(0);
    tile::setText(text_Title, book->title);
    tile::setText(text_Price, Kuna(book->price));
    tile::setText(text_PriceWithDiscount, Kuna(book->priceWithDiscount));
    tile::setText(text_Discount, Kuna(book->discount));
    tile::setText(text_Description, book->description);
    tile::setText(text_NumberOfPages, std::to_string(book->numberOfPages));
    tile::setText(text_InfoPanelTitle, book->title);
    tile::setText(text_InfoPanelDescription, book->description);
    ShowRibbonAndOrderButton();
    ShowOffers();
    tile::show(button_orderBook, true);
}

// Needs a non-null book; SetBookPanel calls it after its check. Both branches set size and
// caption, so neither is left over from the book shown before.
void BookPanel::ShowRibbonAndOrderButton() {
    Element* caption = button_orderBook ? button_orderBook->get("Text") : nullptr;
    tile::show(personalizedBookLent, book->isBookPersonalized);
    if (book->isBookPersonalized) {
        SetSize(button_orderBook, 1055, 255);
        tile::setText(caption, "PERSONALIZIRAJ I NARUČI");
        // Gender type 0 is a boys' book; any other value counts as girls.
        bool girls = book->personalizedGenderType != 0;
        Element* box = personalizedBookLent ? personalizedBookLent->get("GenderBox") : nullptr;
        tile::setColor(box, girls ? tile::kGirls : tile::kBoys);
        tile::setText(box ? box->get("Text") : nullptr, girls ? "CURE" : "DEČKI");
    } else {
        SetSize(button_orderBook, 780, 255);
        tile::setText(caption, "NARUČI ODMAH");
    }
}

void BookPanel::ShowOffers() {
    tile::setText(text_NumberOfPointsNeededForDiscount, std::to_string(book->pointsNeededToForDiscount));
    tile::setText(text_IfOrderMoreThanNumberBold, std::to_string(book->ifOrderMoreThanNumber) + "+");
    tile::setText(text_IfOrderedMoreThan,
                  Format2("Za narudžbe više od {0} komada odobravamo:\n • dodatni popust od {1} kn\n • besplatnu "
                          "poštarinu",
                          std::to_string(book->ifOrderMoreThanNumber), std::to_string(book->ifOrderMoreThanDiscount)));
    tile::setText(text_TransportText,
                  Format2("Cijena poštarine za Hrvatsku je {0} kn, za ostale zemlje {1} kn.",
                          std::to_string(book->domesticDeliveryPrice),
                          std::to_string(book->internationalDeliveryPrice)));
}

void BookPanel::ShowSpread(int index) {
    // A book without pictures stops here even for index 0, and the picture already in place stays.
    if (!book || index < 0 || index >= static_cast<int>(book->displayImages.size())) return;
    tile::setPicture(image_Book, book->displayImages[static_cast<std::size_t>(index)]);
}

void BookPanel::OnClickChangeBookImageRight() {
    if (!book || book->displayImages.empty()) return;
    int count = static_cast<int>(book->displayImages.size());
    // With 4 pictures, 2 goes to 3 and 3 goes back to 0.
    bookSpreadIndex = bookSpreadIndex + 1 < count ? bookSpreadIndex + 1 : 0;
    ShowSpread(bookSpreadIndex);
}

void BookPanel::OnClickChangeBookImageLeft() {
    if (!book || book->displayImages.empty()) return;
    int count = static_cast<int>(book->displayImages.size());
    // With 4 pictures, 0 goes to 3.
    bookSpreadIndex = bookSpreadIndex - 1 < 0 ? count - 1 : bookSpreadIndex - 1;
    ShowSpread(bookSpreadIndex);
}

void BookPanel::OnClickSeeMorePanel() {
    if (!infoPanel) return;
    // A hide still waiting from the last close would otherwise switch off the panel just opened.
    stopRoutine(infoPanelRoutine_);
    infoPanelRoutine_ = {};
    // Opened again after a slide-down: it starts from its resting place.
    if (infoPanel->animator) {
        infoPanel->animator->set("isSlideDown", false);
        for (auto& m : infoPanel->animator->motions) m.progress = 0;
    }
    infoPanel->setActive(true);
}

void BookPanel::OnClickCloseInfoPanel() {
    if (!infoPanel || !infoPanel->activeSelf()) return;
    if (infoPanel->animator) infoPanel->animator->set("isSlideDown", true);
    // A second click during the slide drops the first wait and starts a new one, so two hides
    // never run side by side.
    stopRoutine(infoPanelRoutine_);
    infoPanelRoutine_ = startRoutine(HideInfoPanelAfterSlide());
}

Routine BookPanel::HideInfoPanelAfterSlide() {
    co_await Wait::seconds(0.5);
    // The routine is about to end, so its handle is cleared and later clicks do not try to stop a
    // finished one.
    infoPanelRoutine_ = {};
    if (infoPanel) infoPanel->setActive(false);
}

void BookPanel::OnClickGoToOrderPage() {
    SetOrderPage();
    // SetOrderPage fetches the book again and leaves it null when there is none; the order page
    // then stays closed.
    if (book) tile::show(orderPage, true);
}

void BookPanel::OnClickCloseOrderPage() {
    tile::show(orderPage, false);
    tile::show(button_orderBook, true);
}

// Back: to the screen that opened the store (the main screen when none did).
void BookPanel::OnClickGoToMainMenu() {
    Element* next = returnScreen_ ? returnScreen_ : scene().findObject("MainPanel");
    // The selection is put back before the screen is activated, so a screen that reads it on
    // activation finds the restored one.
    if (returnSelection_ && dataManager) dataManager->selectedStoryId = *returnSelection_;
    if (next) {
        next->setActive(true);
    } else {
        Log::warning("BookPanel: no screen to go back to");
    }
    element().setActive(false);
}

}  // namespace bk
