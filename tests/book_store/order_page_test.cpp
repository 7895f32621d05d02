// The order page: its set-up, quantity and total, the ticks, the validation by book and the
// texts kept between visits.

#include "store_rig.h"

using bk::test::StoreRig;

using bk::Json;

namespace {

// Tests address these ticks by index: 0 to 2 are the payment group, 3 and 4 delivery, 5 and 6 the
// consents. A new entry in the middle would shift the ranges and the literal indexes used in the
// tick test below.
const char* kTicks[] = {"paymentInfoHodler/PaymentByIB/Button_CheckBox/Image/CheckMark",
                        "paymentInfoHodler/PaymentByCod/Button_CheckBox/Image/CheckMark",
                        "paymentInfoHodler/PaymentByCreditCard/Button_CheckBox/Image/CheckMark",
                        "deliveryOptionHolder/Option_Courier/Button_CheckBox/Image/CheckMark",
                        "deliveryOptionHolder/Option_Personal/Button_CheckBox/Image/CheckMark",
                        "termOfBussinessHolder/TOB/Button_CheckBox/Image/CheckMark",
                        "termOfBussinessHolder/GDPR/Button_CheckBox/Image/CheckMark"};

TEST(OrderPage, SetUpShowsOneCopyAtTheUnitPriceWithNothingTicked) {
    for (int book : {0, 1}) {
        SCOPED_TRACE("book " + std::to_string(book));
        // Each book gets its own rig, so nothing done on the first book's page can carry over into
        // the set-up checked for the second.
        StoreRig rig;
        ASSERT_TRUE(rig.ready());
        rig.openOrderPage(book);
        // The price is read from the loaded data, so the test holds when the content changes its
        // prices.
        int unit = rig.dm->books[static_cast<std::size_t>(book)].priceWithDiscount;
        EXPECT_TRUE(rig.visible("orderPage"));
        EXPECT_FALSE(rig.visible("button_orderBook"));
        EXPECT_EQ(rig.state("orderInfo.orderNumber"), 1);
        EXPECT_EQ(rig.state("orderInfo.totalPrice"), unit);
        EXPECT_EQ(rig.text("text_OrderNumber"), "1");
        EXPECT_EQ(rig.text("text_TotalPrice"), std::to_string(unit) + " kn");
        EXPECT_EQ(rig.text("text_OrderTitle"), rig.dm->books[static_cast<std::size_t>(book)].title);
        EXPECT_FALSE(rig.interactable("button_Decrease"));
        EXPECT_TRUE(rig.interactable("button_Increase"));
        EXPECT_FALSE(rig.interactable("button_SendMail"));
        EXPECT_EQ(rig.state("orderInfo.paymentEnum"), 0);
        EXPECT_EQ(rig.state("orderInfo.deliveryEnum"), 0);
        for (const char* tick : kTicks) EXPECT_FALSE(rig.element(tick)["active"].get<bool>()) << tick;
        EXPECT_EQ(rig.visible("personalizedOptionHolder"), book == 1);
        EXPECT_EQ(rig.visible("personalizedWarningHolder"), book == 1);
        EXPECT_EQ(rig.text("checkBeforeConfirmingText"),
                  book == 1 ? "Provjerite još jednom jesu li svi podaci i uneseni parametni točni kako ne bi bilo "
                              "greške prilikom personalizacije. Ukoliko je sve u redu, potvrdite narudžbu i "
                              "dodajte fotografije."
                            : "Provjerite jesu li svi uneseni podaci za dostavu točni prije potvrde.");
        // The order button is hidden while the page is open, and going back has to restore it.
        rig.ok("tap BookPanel/OrderPage/TopBar/BackButton");
        EXPECT_FALSE(rig.visible("orderPage"));
        EXPECT_TRUE(rig.visible("button_orderBook"));
    }
}

TEST(OrderPage, PlusAndMinusKeepTheTotalAtQuantityTimesUnitPrice) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(2);
    int unit = rig.dm->books[2].priceWithDiscount;
    // The page opens at one copy, so three taps give 4 and the total must be 4 * unit. Three taps
    // on minus then lead back to 1.
    for (int k = 0; k < 3; ++k) rig.ok("tap BookPanel.button_Increase");
    EXPECT_EQ(rig.state("orderInfo.orderNumber"), 4);
    EXPECT_EQ(rig.state("orderInfo.totalPrice"), 4 * unit);
    EXPECT_EQ(rig.text("text_OrderNumber"), "4");
    EXPECT_EQ(rig.text("text_TotalPrice"), std::to_string(4 * unit) + " kn");
    EXPECT_TRUE(rig.interactable("button_Decrease"));
    for (int k = 0; k < 3; ++k) rig.ok("tap BookPanel.button_Decrease");
    EXPECT_FALSE(rig.interactable("button_Decrease"));
    // This uses `run` because `ok` would fail on any output, and here output is expected: the tap
    // on the disabled button has to be refused. The next line calls the handler directly, past the
    // button, to show that the handler itself also holds the lower limit.
    EXPECT_NE(rig.run("tap BookPanel.button_Decrease"), "") << "minus stops at one";
    rig.ok("call BookPanel.OnClickDecreaseOrderNumber");
    EXPECT_EQ(rig.state("orderInfo.orderNumber"), 1);
    EXPECT_EQ(rig.state("orderInfo.totalPrice"), unit);
}

TEST(OrderPage, QuantityStopsAtNinetyNineSoTheTotalCannotOverflow) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(1);
    int unit = rig.dm->books[1].priceWithDiscount;
    // The count starts at 1 because the page opens with one copy, so kMaxOrderNumber - 1 taps
    // reach the limit: 98 taps for 99. The literal 99 in the checks also pins the constant, so
    // changing it means changing this test.
    for (int k = 1; k < bk::BookPanel::kMaxOrderNumber; ++k) rig.ok("tap BookPanel.button_Increase");
    EXPECT_EQ(rig.state("orderInfo.orderNumber"), 99);
    EXPECT_FALSE(rig.interactable("button_Increase"));
    EXPECT_NE(rig.run("tap BookPanel.button_Increase"), "");
    rig.ok("call BookPanel.OnClickIncreaseOrderNumber");
    EXPECT_EQ(rig.state("orderInfo.orderNumber"), 99);
    EXPECT_EQ(rig.state("orderInfo.totalPrice"), 99 * unit);
    // One step down from the limit must make plus usable again.
    rig.ok("tap BookPanel.button_Decrease");
    EXPECT_TRUE(rig.interactable("button_Increase"));
}

TEST(OrderPage, PaymentAndDeliveryTicksMoveAndConsentsStayTicked) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(0);
    // Each call asks the driver afresh, so the result is the tick's state at that moment and not a
    // value kept from before the tap.
    auto shown = [&](int k) { return rig.element(kTicks[k])["active"].get<bool>(); };
    struct Step {
        const char* tap;
        const char* path;
        int value;
        std::vector<int> ticks;  // the ticks of that group shown afterwards
    };
    // The steps run in sequence on one page, so each later tap in a group must also clear the tick
    // left by the one before it. The stored value is not the index in kTicks: payment is index + 1
    // (credit card, tick 2, gives 3) and delivery is index - 2 (Option_Personal, tick 4, gives 2).
    const Step steps[] = {
        {"paymentInfoHodler/PaymentByIB", "orderInfo.paymentEnum", 1, {0}},
        {"paymentInfoHodler/PaymentByCreditCard", "orderInfo.paymentEnum", 3, {2}},
        {"paymentInfoHodler/PaymentByCod", "orderInfo.paymentEnum", 2, {1}},
        {"deliveryOptionHolder/Option_Personal", "orderInfo.deliveryEnum", 2, {4}},
        {"deliveryOptionHolder/Option_Courier", "orderInfo.deliveryEnum", 1, {3}},
    };
    for (const Step& s : steps) {
        rig.ok(std::string("tap BookPanel.") + s.tap + "/Button_CheckBox");
        EXPECT_EQ(rig.state(s.path), s.value) << s.tap;
        // The state path tells which group to check: a payment step looks at ticks 0 to 2, a
        // delivery step at 3 and 4. After PaymentByCreditCard, for example, tick 2 must be shown
        // and ticks 0 and 1 hidden.
        bool payment = std::string(s.path).find("payment") != std::string::npos;
        for (int k = payment ? 0 : 3; k < (payment ? 3 : 5); ++k) {
            bool want = std::find(s.ticks.begin(), s.ticks.end(), k) != s.ticks.end();
            EXPECT_EQ(shown(k), want) << s.tap << " tick " << k;
        }
    }
    EXPECT_TRUE(rig.state("checkBox_payment_isChanged").get<bool>());
    EXPECT_TRUE(rig.state("checkBox_delivery_isChanged").get<bool>());
    // The second round is the point: a consent tapped again must stay ticked, where a toggle would
    // end up cleared.
    for (int twice = 0; twice < 2; ++twice) {
        rig.ok("tap BookPanel.termOfBussinessHolder/TOB/Button_CheckBox");
        rig.ok("tap BookPanel.termOfBussinessHolder/GDPR/Button_CheckBox");
    }
    EXPECT_TRUE(shown(5));
    EXPECT_TRUE(shown(6));
    EXPECT_TRUE(rig.state("checkBox_TOB_isChanged").get<bool>());
    EXPECT_TRUE(rig.state("checkBox_GDPR_isChanged").get<bool>());

    // The two links are tapped without closing the panel in between, so opening one text has to
    // hide the other.
    rig.ok("tap BookPanel.termOfBussinessHolder/TOB/Link");
    EXPECT_TRUE(rig.visible("termsPanel/InfoPanelTOB"));
    EXPECT_FALSE(rig.visible("termsPanel/InfoPanelGDPR"));
    rig.ok("tap BookPanel.termOfBussinessHolder/GDPR/Link");
    EXPECT_FALSE(rig.visible("termsPanel/InfoPanelTOB"));
    EXPECT_TRUE(rig.visible("termsPanel/InfoPanelGDPR"));
    rig.ok("call BookPanel.OnClickCloseTermsPanel");
    EXPECT_FALSE(rig.visible("termsPanel"));
}

// ---- Validation, flag by flag ------------------------------------------------------------

const std::vector<std::string> kCommon = {
    "input_fullName_isChanged",  "input_address_isChanged",    "input_city_isChanged",
    "input_email_isChanged",     "input_mobile_isChanged",     "checkBox_payment_isChanged",
    "checkBox_delivery_isChanged", "checkBox_TOB_isChanged",   "checkBox_GDPR_isChanged"};
// Together with kCommon and kChildTexts this makes the 22 flags (9 + 10 + 3) that EnabledWith
// clears. A flag missing from the three lists would keep whatever value the page set-up gave it
// and could hide a wrong result.
const std::vector<std::string> kChoices = {
    "button0_name_isChanged",          "button1_momName_isChanged",     "button2_dadName_isChanged",
    "button3_hair_isChanged",          "button4_bestFriendName_isChanged",
    "button5_secondBestFriendName_isChanged", "button6_favoriteSport_isChanged",
    "button7_happyThought_isChanged",  "button8_jobName_isChanged",     "button9_foodName_isChanged"};
// The dedication flag is listed here although Required does not return it for any id: it has to be
// cleared for the test to prove that it is optional.
const std::vector<std::string> kChildTexts = {"input_DOB_isChanged", "input_ChildLastName_isChanged",
                                              "input_dedicated_isChanged"};

// The flags a book id must have raised before sending is possible: id 1 needs the 9 common ones
// and 8 more, 17 in all, and id 2 needs 11 more, 20 in all. Any other id gets just the common set,
// which is right for id 0 but says nothing about ids that cannot be ordered.
std::vector<std::string> Required(int id) {
    std::vector<std::string> r = kCommon;
    auto add = [&](std::initializer_list<const char*> more) { r.insert(r.end(), more.begin(), more.end()); };
    if (id == 1) {
        add({"button0_name_isChanged", "button1_momName_isChanged", "button2_dadName_isChanged",
             "button4_bestFriendName_isChanged", "button5_secondBestFriendName_isChanged",
             "button8_jobName_isChanged", "input_DOB_isChanged", "input_ChildLastName_isChanged"});
    } else if (id == 2) {
        add({"button0_name_isChanged", "button1_momName_isChanged", "button2_dadName_isChanged",
             "button3_hair_isChanged", "button4_bestFriendName_isChanged", "button6_favoriteSport_isChanged",
             "button7_happyThought_isChanged", "button8_jobName_isChanged", "button9_foodName_isChanged",
             "input_DOB_isChanged", "input_ChildLastName_isChanged"});
    }
    return r;
}

// A fresh order page with exactly the given flags raised, then one validation.
bool EnabledWith(StoreRig& rig, const std::vector<std::string>& raised) {
    // Set-up has to come first for two reasons. It disables the send button, which otherwise stays
    // enabled once a form was complete, so a later incomplete set would seem to pass. It also
    // raises flags for texts kept from earlier visits, which the loop below then clears.
    rig.ok("call BookPanel.SetOrderPage");
    std::vector<std::string> all = kCommon;
    all.insert(all.end(), kChoices.begin(), kChoices.end());
    all.insert(all.end(), kChildTexts.begin(), kChildTexts.end());
    for (const auto& f : all) rig.ok("set BookPanel." + f + " false");
    for (const auto& f : raised) rig.ok("set BookPanel." + f + " true");
    // Validation is called after the last flag is set, so the button's state answers for the whole
    // set.
    rig.ok("call BookPanel.ValidateOrderForm");
    return rig.interactable("button_SendMail");
}

TEST(OrderValidation, EachBookWaitsForExactlyItsFlags) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    for (int id : {0, 1, 2}) {
        SCOPED_TRACE("book id " + std::to_string(id));
        // One number serves as the position of the book and as its id, so the loop relies on the
        // first three books having ids equal to their positions.
        rig.openOrderPage(id);
        std::vector<std::string> required = Required(id);
        EXPECT_TRUE(EnabledWith(rig, required)) << "the dedication and the other book's rows are optional";
        for (std::size_t k = 0; k < required.size(); ++k) {
            // A fresh copy for each round leaves exactly one flag out at a time. For id 0 that
            // makes nine incomplete sets, and each must keep the button disabled.
            std::vector<std::string> without = required;
            without.erase(without.begin() + static_cast<long>(k));
            EXPECT_FALSE(EnabledWith(rig, without)) << "missing " << required[k];
        }
        // The rig is shared by all three books, so both pages are left before the next one is
        // opened from the main screen.
        rig.ok("call BookPanel.OnClickCloseOrderPage");
        rig.ok("call BookPanel.OnClickGoToMainMenu");
    }
}

TEST(OrderValidation, ABookWithAnotherIdCanBeShownButNeverOrdered) {
    // The id is changed before the main screen is shown, while the position stays 0, so the book
    // still opens by position but matches none of the known ids.
    StoreRig rig([](bk::DataManager& dm) { dm.books[0].id = 7; });
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(0);
    std::vector<std::string> all = kCommon;
    all.insert(all.end(), kChoices.begin(), kChoices.end());
    all.insert(all.end(), kChildTexts.begin(), kChildTexts.end());
    EXPECT_FALSE(EnabledWith(rig, all));
    // After the flags set by hand, the form is also filled through its fields and buttons, so the
    // validations that typing and ticking cause are covered too.
    rig.fillDeliveryAndChoices();
    EXPECT_FALSE(rig.interactable("button_SendMail"));
}

TEST(OrderValidation, TypingAndTickingEnablesSendAndEmptyingAFieldKeepsIt) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(0);
    rig.type("deliveryInfoHolder/Button_Input0", "Ana Horvat");
    EXPECT_TRUE(rig.state("input_fullName_isChanged").get<bool>());
    // The flag records that the field was changed, not that it holds text now.
    rig.type("deliveryInfoHolder/Button_Input0", "");
    EXPECT_TRUE(rig.state("input_fullName_isChanged").get<bool>()) << "emptying keeps the flag";
    rig.fillDeliveryAndChoices();
    EXPECT_TRUE(rig.interactable("button_SendMail"));
    rig.type("deliveryInfoHolder/Button_Input1", "");
    EXPECT_TRUE(rig.interactable("button_SendMail")) << "once enabled it stays until the page is set up again";
    // Set-up clears the ticks for payment, delivery and consents, so the texts that remain are not
    // enough to keep the button enabled.
    rig.ok("call BookPanel.SetOrderPage");
    EXPECT_FALSE(rig.interactable("button_SendMail"));
}

TEST(OrderValidation, PersonalisedBookNeedsBirthDateAndLastNameButNotTheDedication) {
    StoreRig rig;  // the content's girl profile fills the girls' book's choices
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(1);
    rig.fillDeliveryAndChoices();
    EXPECT_FALSE(rig.interactable("button_SendMail"));
    rig.type("dedicateToPanel/Button_DOB", "3.5.2021.");
    // The profile supplies the choices, so after the delivery details only the birth date and the
    // last name are missing. The first alone must not be enough, and the second completes the set.
    EXPECT_FALSE(rig.interactable("button_SendMail"));
    rig.type("dedicateToPanel/Button_ChildLastName", "Horvat");
    EXPECT_TRUE(rig.interactable("button_SendMail"));
    EXPECT_FALSE(rig.state("input_dedicated_isChanged").get<bool>());
}

TEST(OrderPage, TextsTypedBeforeStayAndCountOnTheNextVisit) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(2);
    rig.fillDeliveryAndChoices();
    rig.type("dedicateToPanel/Button_DOB", "1.2.2020.");
    rig.type("dedicateToPanel/Button_ChildLastName", "Kovač");
    rig.type("dedicateToPanel/Button_InputDedicated", "Za Luku");
    // A complete form on the first visit is the precondition: only then does the disabled button
    // on the second visit show that the page was reset.
    ASSERT_TRUE(rig.interactable("button_SendMail"));
    rig.ok("call BookPanel.OnClickCloseOrderPage");
    rig.ok("call BookPanel.OnClickGoToMainMenu");

    rig.openOrderPage(2);
    EXPECT_FALSE(rig.interactable("button_SendMail"));
    EXPECT_EQ(rig.element("deliveryInfoHolder/Button_Input2/InputField")["text"], "10000 Zagreb");
    EXPECT_EQ(rig.element("dedicateToPanel/Button_ChildLastName/InputField")["text"], "Kovač");
    // All eight text flags must be up without new typing, while the four tick flags in the next
    // loop start lowered.
    for (const char* f : {"input_fullName_isChanged", "input_address_isChanged", "input_city_isChanged",
                          "input_email_isChanged", "input_mobile_isChanged", "input_DOB_isChanged",
                          "input_ChildLastName_isChanged", "input_dedicated_isChanged"}) {
        EXPECT_TRUE(rig.state(f).get<bool>()) << f;
    }
    for (const char* f : {"checkBox_payment_isChanged", "checkBox_delivery_isChanged", "checkBox_TOB_isChanged",
                          "checkBox_GDPR_isChanged"}) {
        EXPECT_FALSE(rig.state(f).get<bool>()) << f;
    }
    EXPECT_EQ(rig.state("orderInfo.paymentEnum"), 0) << "choices are made again";
    // Only the four ticks are made here. That the button becomes enabled proves that the kept
    // texts count in the validation.
    rig.ok("tap BookPanel.paymentInfoHodler/PaymentByIB/Button_CheckBox");
    rig.ok("tap BookPanel.deliveryOptionHolder/Option_Personal/Button_CheckBox");
    rig.ok("tap BookPanel.termOfBussinessHolder/TOB/Button_CheckBox");
    rig.ok("tap BookPanel.termOfBussinessHolder/GDPR/Button_CheckBox");
    EXPECT_TRUE(rig.interactable("button_SendMail"));
}

}  // namespace
