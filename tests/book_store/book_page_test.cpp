// The book page of each book, its spreads and info panel, and the way out of the store.

#include "store_rig.h"

using bk::test::StoreRig;

using bk::Json;

namespace {

// One row per book: what its page must show beyond the texts taken from the data model. For a book
// without a ribbon, gender and color stay empty and are not compared, because the test looks at
// them only when ribbon is true.
struct BookCase {
    int book;
    bool ribbon;
    const char* gender;  // ribbon text
    std::vector<int> color;
    std::vector<double> buttonSize;
    const char* caption;
};
// Listings name the case instead of dumping its bytes.
void PrintTo(const BookCase& c, std::ostream* os) { *os << "book " << c.book; }

class BookPage : public ::testing::TestWithParam<BookCase> {};

// Compares the page with the loaded book record, so title, prices and description may change in
// the content without touching this test. The offer texts, button sizes and captions are literals
// and must be changed here when the content or layout changes.
TEST_P(BookPage, ShowsTextsPricesOffersRibbonAndOrderButton) {
    const BookCase& c = GetParam();
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.open(c.book);
    const bk::Book& b = rig.dm->books.at(static_cast<std::size_t>(c.book));
    ASSERT_TRUE(rig.visible(""));
    EXPECT_EQ(rig.text("text_Title"), b.title);
    EXPECT_EQ(rig.text("text_Price"), std::to_string(b.price) + " kn");
    EXPECT_EQ(rig.text("text_PriceWithDiscount"), std::to_string(b.priceWithDiscount) + " kn");
    EXPECT_EQ(rig.text("text_Discount"), std::to_string(b.discount) + " kn");
    EXPECT_EQ(rig.text("text_Description"), b.description);
    EXPECT_EQ(rig.text("text_NumberOfPages"), std::to_string(b.numberOfPages));
    EXPECT_EQ(rig.text("text_InfoPanelTitle"), b.title);
    EXPECT_EQ(rig.text("text_InfoPanelDescription"), b.description);
    EXPECT_EQ(rig.element("image_Book")["picture"], b.displayImages.front());
    EXPECT_EQ(rig.state("bookSpreadIndex"), 0);

    // The content's offers: 30 drops, more than 3 copies give 20 kn off, delivery 25 / 90 kn.
    EXPECT_EQ(rig.text("text_NumberOfPointsNeededForDiscount"), "30");
    EXPECT_EQ(rig.text("text_IfOrderMoreThanNumberBold"), "3+");
    EXPECT_EQ(rig.text("text_IfOrderedMoreThan"),
              "Za narudžbe više od 3 komada odobravamo:\n • dodatni popust od 20 kn\n • besplatnu poštarinu");
    EXPECT_EQ(rig.text("text_TransportText"), "Cijena poštarine za Hrvatsku je 25 kn, za ostale zemlje 90 kn.");

    EXPECT_EQ(rig.visible("personalizedBookLent"), c.ribbon);
    // The box and its text are read only when the ribbon is due; for the other book its hidden
    // state is the whole check.
    if (c.ribbon) {
        EXPECT_EQ(rig.element("personalizedBookLent/GenderBox")["color"], Json(c.color));
        EXPECT_EQ(rig.text("personalizedBookLent/GenderBox/Text"), c.gender);
    }
    Json button = rig.element("button_orderBook");
    EXPECT_TRUE(button["visible"].get<bool>());
    EXPECT_TRUE(button["interactable"].get<bool>());
    EXPECT_EQ(button["size"], Json(c.buttonSize));
    EXPECT_EQ(rig.text("button_orderBook/Text"), c.caption);
}

// The last argument names each run by its book, such as Book2, so a single case can be picked with
// a test filter.
INSTANTIATE_TEST_SUITE_P(
    EachBook, BookPage,
    ::testing::Values(BookCase{0, false, "", {}, {780, 255}, "NARUČI ODMAH"},
                      BookCase{1, true, "CURE", {255, 106, 181, 255}, {1055, 255}, "PERSONALIZIRAJ I NARUČI"},
                      BookCase{2, true, "DEČKI", {39, 139, 255, 255}, {1055, 255}, "PERSONALIZIRAJ I NARUČI"}),
    [](const auto& info) { return "Book" + std::to_string(info.param.book); });

// Steps left from the first spread to reach the last, then right to come back to the first, then
// right again one spread at a time. With four spreads last is 3: the index goes 0, 3, 0, 1, 2, 3.
TEST(BookPage, SpreadsWrapBothWaysAndAShowingStartsAtTheFirst) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.open(0);
    const auto& spreads = rig.dm->books[0].displayImages;
    // With a single spread last would be 0, and a wrap could not be told from an arrow that does
    // nothing.
    ASSERT_GE(spreads.size(), 2u);
    int last = static_cast<int>(spreads.size()) - 1;

    rig.ok("call BookPanel.OnClickChangeBookImageLeft");
    EXPECT_EQ(rig.state("bookSpreadIndex"), last);
    EXPECT_EQ(rig.element("image_Book")["picture"], spreads.back());
    rig.ok("call BookPanel.OnClickChangeBookImageRight");
    EXPECT_EQ(rig.state("bookSpreadIndex"), 0) << "right on the last shows the first";
    EXPECT_EQ(rig.element("image_Book")["picture"], spreads.front());
    // Taps the arrow on the page instead of calling its handler, so this also covers the button's
    // wiring.
    for (int k = 1; k <= last; ++k) rig.ok("tap BookPanel/BookPage/Viewport/Content/SpreadBox/Card/ArrowRight");
    EXPECT_EQ(rig.state("bookSpreadIndex"), last);
    EXPECT_EQ(rig.element("image_Book")["picture"], spreads.back());

    // The page is left on the last spread on purpose: only then does index 0 after reopening prove
    // a reset.
    rig.ok("call BookPanel.OnClickGoToMainMenu");
    rig.open(0);
    EXPECT_EQ(rig.state("bookSpreadIndex"), 0);
    EXPECT_EQ(rig.element("image_Book")["picture"], spreads.front());
}

// Closing only starts the slide; the panel stays visible until the time has run. The two waits
// stand on either side of the half second: 0.4 s is still sliding, 0.4 + 0.15 = 0.55 s is past it.
TEST(BookPage, InfoPanelSlidesDownForHalfASecondThenHides) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.open(1);
    rig.ok("call BookPanel.OnClickSeeMorePanel");
    EXPECT_TRUE(rig.visible("infoPanel"));
    EXPECT_EQ(rig.element("infoPanel")["animator"]["isSlideDown"], false);
    rig.ok("call BookPanel.OnClickCloseInfoPanel");
    EXPECT_EQ(rig.element("infoPanel")["animator"]["isSlideDown"], true);
    rig.ok("wait 0.4");
    EXPECT_TRUE(rig.visible("infoPanel")) << "still sliding";
    rig.ok("wait 0.15");
    EXPECT_FALSE(rig.visible("infoPanel"));
    // Opened again it stands in its place.
    rig.ok("call BookPanel.OnClickSeeMorePanel");
    EXPECT_TRUE(rig.visible("infoPanel"));
    // The flag must be cleared on reopening, or the panel would be shown already slid away.
    EXPECT_EQ(rig.element("infoPanel")["animator"]["isSlideDown"], false);
}

// Guards the names that scripts use to reach the store's elements and state. A renamed or dropped
// field fails here with its name in the message.
TEST(BookStore, EveryFieldOfTheScreenIsReachable) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.open(1);
    for (const char* e :
         {"button_orderBook", "orderPage", "button_SendMail", "personalizedBookLent", "personalizedOptionHolder",
          "personalizedWarningHolder", "checkBeforeConfirmingText", "text_NumberOfPointsNeededForDiscount",
          "text_IfOrderMoreThanNumberBold", "text_IfOrderedMoreThan", "text_TransportText", "paymentInfoHodler",
          "deliveryOptionHolder", "termOfBussinessHolder", "deliveryInfoHolder", "dedicateToPanel",
          "entityListPanel", "chooseEntityText", "inputField", "placeholderText", "entityScrollView", "termsPanel",
          "infoPanel", "parentalControlPanel", "sendNewNamePanel", "button0_name", "button1_momName",
          "button2_dadName", "button3_hair", "button4_bestFriendName", "button5_secondBestFriendName",
          "button6_favoriteSport", "button7_happyThought", "button8_jobName", "button9_foodName",
          "button6_favoriteSport2", "button8_jobName2", "parameterListScrollView"}) {
        EXPECT_TRUE(rig.element(e).contains("name")) << e;
    }
    Json order = rig.state("orderInfo");
    EXPECT_EQ(order.size(), 22u);
    EXPECT_EQ(order["paymentEnum"], 0);
    for (const char* f : {"book", "bookSpreadIndex", "entityButtonIndex", "currentEntityType", "composedMail", "email",
                          "subject", "body", "isParentalControlPanelActive", "allObjectsInSv", "childrenObjectsInSv"}) {
        // rfind with position 0 matches only at the start of the reply, so a value that merely
        // contains the word "error" still passes.
        EXPECT_TRUE(rig.run("state BookPanel." + std::string(f)).rfind("error", 0) != 0) << f;
    }
    EXPECT_EQ(rig.state("book.id"), 1);
    // The main screen's book tile is the way in.
    rig.ok("call BookPanel.OnClickGoToMainMenu");
    rig.ok("call MainPanel.TabButton6Clicked");
    // The tile at index 2 must open the book with id 2, not the book 1 left from the earlier
    // opening.
    rig.ok("tap MainPanel.childrenObjectsInSv6[2]/Holder/Button");
    EXPECT_TRUE(rig.visible(""));
    EXPECT_EQ(rig.state("book.id"), 2);
}

// Covers two ways in, the main screen and the story player. Each time the screen that opened the
// store must be visible afterwards, and for the player the main screen must stay hidden.
TEST(BookStore, BackReturnsToTheScreenThatOpenedIt) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.open(2);
    EXPECT_FALSE(rig.query("element MainPanel")["visible"].get<bool>());
    rig.ok("tap BookPanel/TopBar/BackButton");
    EXPECT_TRUE(rig.query("element MainPanel")["visible"].get<bool>());
    EXPECT_FALSE(rig.visible(""));

    // From the player: its book button, then back to the same story.
    bk::DataManager& dm = *rig.dm;
    // Sets by hand the selection the player reads. Type, id and order id are set together so that
    // they all point at the same story, classic 0.
    dm.selectedStoryType = bk::StoryTypesEnum::ClassicStories;
    dm.selectedStoryId = 0;
    dm.storyOrderId = dm.storyTracksClassicStories[0]->orderId;
    // A precondition on the content: the way into the store used here belongs to a story that
    // forwards to a book.
    ASSERT_TRUE(dm.storyTracksClassicStories[0]->forwardToBookStore);
    rig.ok("call MainPanel.OnButtonClickGoToStoryPanel");
    rig.ok("tap StoryPanel.bookStoreButton");
    ASSERT_TRUE(rig.visible(""));
    EXPECT_EQ(rig.query("state BookPanel.book.id"), dm.storyTracksClassicStories[0]->bookStoreForwardingIndex);
    rig.ok("call BookPanel.OnClickGoToMainMenu");
    EXPECT_TRUE(rig.query("element StoryPanel")["visible"].get<bool>());
    EXPECT_FALSE(rig.query("element MainPanel")["visible"].get<bool>());
    EXPECT_EQ(rig.query("state StoryPanel.storyTrackObject.id"), 0);
    EXPECT_EQ(dm.selectedStoryId, 0) << "the player's selection is given back";
}

// In the favourites list the selected id is a position, not the story's own id. Classic 3 is added
// first and classic 0 second, so position 1 is classic 0. Coming back with the story's own id 0
// instead would show classic 3, which the last two checks would catch.
TEST(BookStore, APlayedFavouriteComesBackAfterTheStore) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    bk::DataManager& dm = *rig.dm;
    dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[3]);
    dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[0]);
    dm.selectedStoryType = bk::StoryTypesEnum::FavoriteStories;
    dm.selectedStoryId = 1;  // classic 0, which has a book
    rig.ok("call MainPanel.OnButtonClickGoToStoryPanel");
    rig.ok("tap StoryPanel.bookStoreButton");
    ASSERT_TRUE(rig.visible(""));
    rig.ok("call BookPanel.OnClickGoToMainMenu");
    EXPECT_EQ(dm.selectedStoryId, 1);
    EXPECT_EQ(rig.query("state StoryPanel.storyTrackObject.storyName"), dm.storyTracksClassicStories[0]->storyName);
}

}  // namespace

namespace {

// Opens layers one after another and presses Escape after each, expecting only the top one to go.
// The order matters: the entity list, terms and gate lie over the order page, which itself lies
// over the book page, and the store closes last.
TEST(BookStoreKeys, EscapeClosesTheTopmostPanelThenThePagesThenTheStore) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(1);
    rig.fillDeliveryAndChoices();
    rig.ok("tap BookPanel.button0_name/Button");
    rig.ok("key Escape");
    EXPECT_FALSE(rig.visible("entityListPanel"));
    rig.ok("tap BookPanel.termOfBussinessHolder/TOB/Link");
    rig.ok("key Escape");
    EXPECT_FALSE(rig.visible("termsPanel"));
    rig.ok("call BookPanel.OnClickSendMail");
    rig.ok("key Escape");
    EXPECT_FALSE(rig.visible("parentalControlPanel")) << "the gate is cancelled, not the page under it";
    // The order page must survive the Escape that cancelled the gate; the next press is the one
    // that closes it.
    EXPECT_TRUE(rig.visible("orderPage"));
    rig.ok("key Escape");
    EXPECT_FALSE(rig.visible("orderPage"));
    rig.ok("call BookPanel.OnClickSeeMorePanel");
    rig.ok("key Escape");
    // Escape starts the same half-second slide as the close button, so the panel is checked only
    // after 0.6 s.
    rig.ok("wait 0.6");
    EXPECT_FALSE(rig.visible("infoPanel"));
    rig.ok("key Escape");
    EXPECT_FALSE(rig.visible(""));
    EXPECT_TRUE(rig.query("element MainPanel")["visible"].get<bool>());
    // The mail button was pressed but its gate was cancelled, so the list of links must still be
    // empty at the end.
    EXPECT_TRUE(rig.links().empty());
}

}  // namespace
