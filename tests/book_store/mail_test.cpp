// The order texts byte for byte, the mail links, and sending behind the adult gate.

#include "common/MailToMakers.h"
#include "screens/book_store/MailHelper.h"
#include "store_rig.h"
#include "common/MailLink.h"

using bk::test::PercentDecode;
using bk::test::StoreRig;

using bk::Json;

namespace {

const std::string kPlainHead =
    "Dragi korisniče Bajkoline,<br/><br/>molimo da sve podatke provjerite još jednom prije nego pošaljete "
    "mail.<br/><br/><br/>";
// The values match the arguments of CallPlain and CallPersonalized. The tests that go through the
// order page compare with this text too, so fillDeliveryAndChoices has to type the same ones.
const std::string kDeliveryPart =
    "Informacije potrebne za dostavu:<br/>"
    "- Ime i prezime: Ana Horvat<br/>"
    "- Adresa: Ilica 1<br/>"
    "- Poštanski broj i grad: 10000 Zagreb<br/>"
    "- Email: ana@example.hr<br/>"
    "- Kontakt mobitel: 091 111 2222<br/><br/>"
    "Način plaćanja:<br/>- Pouzecem<br/>"
    "Način dostave:<br/>- Poštom<br/><br/>";
// The first breaks are written <br> and the later ones <br/>. The comparison is byte for byte, so
// evening them out would fail the tests.
const std::string kPersonalizedHead =
    "Dragi korisniče Bajkoline,<br><br>Molimo da, prije nego pošaljete mail, priložite FOTOGRAFIJE "
    "djeteta.<br/><br/>---- NE MIJENJATI NAKON OVOG ----<br/><br/>";
const std::string kPersonalizedTail =
    "---- DO OVDJE NE MIJENJATI ----<br/>NAPOMENE:<br/>"
    "1. Molimo da još jednom provjerite podatke i pošaljite nam u privitku maila 3 fotografije lica djeteta kako "
    "bismo mogli personalizirati priču. Bitno je da je lice u krupnom kadru, da je dobro osvijetljeno te da je "
    "bez ikakvih sjena.<br/>"
    "2. DODATNA BESPLATNA OPCIJA - Moguće je poslati i fotografiju koja će biti na početku knjige - bilo koju "
    "fotografiju koju želite staviti kao uspomenu. Na njoj može biti samo dijete ili dijete sa svojim roditeljima, "
    "bakom i djedom, prijateljima… Najčešće je riječ o fotografiji djeteta s onim tko naručuje knjigu.<br/>";

// The discount line ends with one break here, but with two in the personalised texts. The price is
// the total for both copies.
std::string Plain(bool discount) {
    return kPlainHead + "Knjiga: Bajkolin: Priče za laku noć<br/><br/>Broj komada: 2<br/>Cijena: 318 kn<br/><br/>" +
           (discount ? "Ako ima popust: ##KP30<br/>" : "") + kDeliveryPart;
}

// The dedication line is written even when the dedication is empty, as "- " and a break.
std::string Girls(bool discount, const std::string& dedication) {
    return kPersonalizedHead + "Knjiga: Moja čarobna priča za cure<br/><br/>Parametri:<br/>" +
           "- Ime djeteta: Ana<br/>- Ime mame: Marija<br/>- Ime tate: Ivan<br/>- Boja kose: Duga smeđa kosa<br/>"
           "- Ime najbolje prijateljice: Lucija<br/>- Ime 2. najbolje prijateljice: Ema<br/>"
           "- Što bi željela biti kad odraste: Veterinarka<br/><br/>" +
           "Broj komada: 1<br/>Cijena: 199 kn<br/><br/>" + (discount ? "Ako ima popust: ##KP30<br/><br/>" : "") +
           "Tekst posvete:<br/>- " + dedication + "<br/>- Datum rođenja djeteta: 3.5.2021.<br/>" +
           "- Prezime djeteta: Horvat<br/><br/>" + kDeliveryPart + kPersonalizedTail;
}

// Three copies at 199 kn each make the 597 kn.
std::string Boys(bool discount) {
    return kPersonalizedHead + "Knjiga: Moja čarobna priča za dečke<br/><br/>Parametri:<br/>" +
           "- Ime djeteta: Luka<br/>- Ime mame: Marija<br/>- Ime tate: Ivan<br/>- Boja kose: Kratka plava kosa<br/>"
           "- Najbolji prijatelj: Marko<br/>- Najdraži sport: Plivanje<br/>- Sretna misao: Ljeto na moru<br/>"
           "- Najdraža hrana: Pizza<br/>- Što bi želio biti kad odraste: Astronaut<br/><br/>" +
           "Broj komada: 3<br/>Cijena: 597 kn<br/><br/>" + (discount ? "Ako ima popust: ##KP30<br/><br/>" : "") +
           "Tekst posvete:<br/>- Za Luku<br/>- Datum rođenja djeteta: 1.2.2020.<br/>" +
           "- Prezime djeteta: Horvat<br/><br/>" + kDeliveryPart + kPersonalizedTail;
}

// The composer called by the driver with its arguments in order.
std::string CallPlain(StoreRig& rig, bool discount) {
    // The last argument, 40, is the saving. No other argument contains those digits, so a test can
    // search the whole text for them.
    return rig.query(std::string("call MailHelper.ComposeMail \"Bajkolin: Priče za laku noć\" 2 318 \"Ana Horvat\" "
                                 "\"Ilica 1\" \"10000 Zagreb\" \"ana@example.hr\" \"091 111 2222\" \"Pouzecem\" "
                                 "\"Poštom\" ") +
                     (discount ? "true" : "false") + " 40");
}

// The driver takes the arguments by position, so the empty strings hold places and cannot be left
// out. The final argument is the child's surname, which the text prints below the date of birth.
std::string CallPersonalized(StoreRig& rig, int bookId, bool discount, const std::string& dedication) {
    std::string title = bookId == 2 ? "Moja čarobna priča za dečke" : "Moja čarobna priča za cure";
    return rig.query("call MailHelper.ComposeMailPersonalizedOrder " + std::to_string(bookId) + " \"" + title +
                     "\" \"Ana\" \"Marija\" \"Ivan\" \"Duga smeđa kosa\" \"Lucija\" \"Ema\" \"\" \"\" "
                     "\"Veterinarka\" \"3.5.2021.\" 1 199 \"" + dedication +
                     "\" \"Ana Horvat\" \"Ilica 1\" \"10000 Zagreb\" \"ana@example.hr\" \"091 111 2222\" "
                     "\"Pouzecem\" \"Poštom\" " + (discount ? "true" : "false") + " 50 \"\" \"Horvat\"");
}

TEST(OrderText, PlainOrderByteForByteWithAndWithoutTheDropsDiscount) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    EXPECT_EQ(CallPlain(rig, false), Plain(false));
    EXPECT_EQ(CallPlain(rig, true), Plain(true));
    // The comparisons above use the discount flag; this one looks for the amount itself.
    EXPECT_EQ(CallPlain(rig, false).find("40"), std::string::npos) << "the saving is never written";
}

TEST(OrderText, PersonalisedOrdersByteForByteAndNothingForOtherBooks) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    EXPECT_EQ(CallPersonalized(rig, 1, false, "Za Anu"), Girls(false, "Za Anu"));
    EXPECT_EQ(CallPersonalized(rig, 1, true, "Za Anu"), Girls(true, "Za Anu"));
    EXPECT_EQ(CallPersonalized(rig, 1, false, ""), Girls(false, "")) << "an empty dedication keeps its lines";
    // CallPersonalized sends the girls' title for any id but 2, so the empty text shows that the
    // id decides and not the title.
    for (int other : {0, 3, -1}) EXPECT_EQ(CallPersonalized(rig, other, true, "x"), "") << other;
}

TEST(OrderText, ATypedLineBreakOrControlCharacterBecomesOneSpaceAndTabIsKept) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    // The doubled backslashes reach the driver as \n and \r for it to decode, while the tab is
    // already a real one in the command.
    std::string text = rig.query(
        "call MailHelper.ComposeMail \"T\" 1 1 \"Ana\\nHorvat\" \"Ilica\t1\" \"Zagreb\\r\" \"a\" \"b\" \"\" \"\" false 0");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("- Ime i prezime: Ana Horvat<br/>"), std::string::npos);
    EXPECT_NE(text.find("- Adresa: Ilica\t1<br/>"), std::string::npos);
    // The literals are split because a hex escape would swallow a following b, c or d as another
    // digit. The three control characters after a become one space, and so do U+0085 (C2 85) and
    // the CR LF; the no-break space (C2 A0) and the tab stay.
    EXPECT_EQ(bk::OneLine("a\x01\x1f\x7f" "b\xc2\x85" "c\xc2\xa0" "d\te\r\nf"), "a b c\xc2\xa0" "d\te f");
}

// ---- Through the order page -----------------------------------------------------------

// The boys' order of the expected text: a boy's choices, typed sport and job, three copies.
void FillBoysOrder(StoreRig& rig) {
    rig.openOrderPage(2);
    // Taps the field's button and then the row with the wanted text, as a user would, so the
    // choice passes through the page's own handlers.
    auto choose = [&](const char* field, const std::string& value) {
        rig.ok(std::string("tap BookPanel.") + field + "/Button");
        const auto& rows = rig.store->childrenObjectsInSv;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Inactive rows are passed over but still counted, because the driver command below
            // takes the index in the full list.
            if (rows[i]->activeSelf() && rows[i]->get("Text")->text->text == value) {
                rig.ok("tap BookPanel.childrenObjectsInSv[" + std::to_string(i) + "]");
                return;
            }
        }
        // Records a failure without stopping, so the remaining fields are still filled in.
        ADD_FAILURE() << "no row " << value << " for " << field;
    };
    choose("button0_name", "Luka");
    choose("button1_momName", "Marija");
    choose("button2_dadName", "Ivan");
    choose("button3_hair", "Kratka plava kosa");
    choose("button4_bestFriendName", "Marko");
    choose("button7_happyThought", "Ljeto na moru");
    choose("button9_foodName", "Pizza");
    rig.type("dedicateToPanel/Button_Sport", "Plivanje");
    rig.type("dedicateToPanel/Button_Job", "Astronaut");
    rig.type("dedicateToPanel/Button_DOB", "1.2.2020.");
    rig.type("dedicateToPanel/Button_ChildLastName", "Horvat");
    rig.type("dedicateToPanel/Button_InputDedicated", "Za Luku");
    // Two taps take the order from one copy to the three in the expected text.
    rig.ok("tap BookPanel.button_Increase");
    rig.ok("tap BookPanel.button_Increase");
    rig.fillDeliveryAndChoices();
}

TEST(Sending, TheBoysBookMailsTheFreeTextSportAndJobAtAndBelowTheDropsThreshold) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    FillBoysOrder(rig);
    ASSERT_TRUE(rig.interactable("button_SendMail"));
    // Read from the content and not written as a number, so the test follows a changed threshold.
    int threshold = rig.dm->books[2].pointsNeededToForDiscount;
    for (int points : {threshold, threshold - 1}) {
        rig.dm->storyPoints = points;
        // Composed directly, without the gate, so one filled-in page serves both point counts.
        // Exactly at the threshold the discount line is there; one point below, it is gone.
        EXPECT_EQ(rig.query("call BookPanel.ComposeMailPersonalized"), Boys(points >= threshold)) << points;
        EXPECT_EQ(rig.state("orderInfo.sportName"), "Plivanje");
        EXPECT_EQ(rig.state("orderInfo.jobName"), "Astronaut");
        EXPECT_EQ(rig.state("orderInfo.totalPrice"), 597) << "the drops never change the total";
    }
}

TEST(Sending, TheGirlsBookMailsItsChoicesAndAnEmptyDedication) {
    StoreRig rig;  // the content's girl: Ana, Marija, Ivan, Lucija, Ema, Veterinarka
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(1);
    rig.ok("tap BookPanel.button3_hair/Button");
    // The first row has to be the hair colour of the expected text. Unlike in FillBoysOrder, the
    // row is picked by position and not by its text.
    rig.ok("tap BookPanel.childrenObjectsInSv[0]");
    rig.type("dedicateToPanel/Button_DOB", "3.5.2021.");
    rig.type("dedicateToPanel/Button_ChildLastName", "Horvat");
    rig.fillDeliveryAndChoices();
    rig.dm->storyPoints = 0;
    // The dedication field was never touched, and zero points rule out the discount.
    EXPECT_EQ(rig.query("call BookPanel.ComposeMailPersonalized"), Girls(false, ""));
}

TEST(Sending, ThePlainOrderMailLinkDecodesBackToTheText) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(0);
    // One tap makes two copies, as in Plain.
    rig.ok("tap BookPanel.button_Increase");
    rig.fillDeliveryAndChoices();
    // Exactly the threshold, so the discount line is expected in the link.
    rig.dm->storyPoints = rig.dm->books[0].pointsNeededToForDiscount;
    rig.ok("tap BookPanel.button_SendMail");
    rig.passGate();
    Json links = rig.links();
    ASSERT_EQ(links.size(), 1u);
    std::string link = links[0];
    const std::string head = "mailto:bajkolin@example.com?subject=Kupnja%20knjige&body=";
    // rfind with position 0 looks only at the start, so this asks whether the link begins with
    // head.
    ASSERT_EQ(link.rfind(head, 0), 0u) << link;
    // The link carries the body with CR LF for the break tags, while the composedMail state
    // checked below still holds the tags.
    EXPECT_EQ(PercentDecode(link.substr(head.size())), bk::MailBodyLines(Plain(true))) << "lines broken by CR LF";
    EXPECT_NE(link.find("%0D%0A"), std::string::npos);
    EXPECT_EQ(link.find("%3Cbr"), std::string::npos) << "no tags for a plain-text mail program";
    EXPECT_EQ(rig.state("composedMail"), Plain(true));
    EXPECT_EQ(rig.state("email"), "bajkolin@example.com");
    // The subject is kept already escaped, in the form in which it stands in the link.
    EXPECT_EQ(rig.state("subject"), "Kupnja%20knjige");
    EXPECT_EQ(rig.state("body"), link.substr(head.size()));
    // The letter č is C4 8D in UTF-8, and each of the two bytes is escaped on its own.
    EXPECT_NE(link.find("Pri%C4%8De%20za"), std::string::npos) << "Croatian letters from their UTF-8 bytes";
}

TEST(Sending, SpecialCharactersAndOtherScriptsArriveUnchangedAndLineBreaksDoNot) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(0);
    rig.fillDeliveryAndChoices();
    // Holds the characters that have a meaning inside a link, then letters of two, and of three,
    // UTF-8 bytes. Any of the former left unescaped would cut or change the mail.
    const std::string name = "A&B?C#D=E+F%G Đurđa Ђорђе 日本";
    rig.type("deliveryInfoHolder/Button_Input0", name);
    rig.type("deliveryInfoHolder/Button_Input1", "Ilica 1\nkat 2");
    rig.type("deliveryInfoHolder/Button_Input3", "a+b@example.hr?x=1&y=2#z");
    rig.ok("tap BookPanel.button_SendMail");
    rig.passGate();
    ASSERT_EQ(rig.links().size(), 1u);
    std::string link = rig.links()[0];
    // 6 is the length of "&body=", so only the escaped text is left.
    std::string escaped = link.substr(link.find("&body=") + 6);
    // A plain & or # in the body would end it early. The percent sign is not in the list, because
    // each escape starts with one.
    EXPECT_EQ(escaped.find_first_of("&?#=+ \n"), std::string::npos);
    std::string body = PercentDecode(escaped);
    EXPECT_NE(body.find("- Ime i prezime: " + name + "\r\n"), std::string::npos) << body;
    EXPECT_NE(body.find("- Email: a+b@example.hr?x=1&y=2#z\r\n"), std::string::npos);
    // The typed line break is turned into a space while the mail is composed, before the break
    // tags become CR LF; the only line breaks left are those of the text itself.
    EXPECT_NE(body.find("- Adresa: Ilica 1 kat 2\r\n"), std::string::npos) << "one line, the words kept apart";
    EXPECT_EQ(body.find("\nkat"), std::string::npos);
    // A space becomes %20, because a plus sign in a mailto link stands for itself. That is also
    // why a typed plus has to be escaped.
    EXPECT_EQ(rig.query("call BookPanel.MyEscapeURL \"a b+c\\nč\""), "a%20b%2Bc%0A%C4%8D");
}

TEST(Sending, TheGatePassesOnlyWithTwoFingersAndEachSendOpensOneNewMail) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(0);
    rig.fillDeliveryAndChoices();
    rig.dm->storyPoints = 0;

    // Shown but not armed in its first second: a tap there does nothing.
    rig.ok("tap BookPanel.button_SendMail");
    EXPECT_TRUE(rig.visible("parentalControlPanel"));
    // Visible and armed are two states: the panel is on the screen at once, but this flag turns
    // true only after the wait below.
    EXPECT_FALSE(rig.state("isParentalControlPanelActive").get<bool>());
    rig.ok("touch down 0 500 500");
    // A frame runs between press and release, so the gate gets to see the finger down before it is
    // lifted.
    rig.ok("frames 1");
    rig.ok("touch up 0");
    rig.ok("frames 1");
    EXPECT_TRUE(rig.visible("parentalControlPanel"));
    rig.ok("wait 1");
    EXPECT_TRUE(rig.state("isParentalControlPanelActive").get<bool>());

    // One finger cancels.
    rig.ok("touch down 0 500 500");
    rig.ok("frames 1");
    rig.ok("touch up 0");
    rig.ok("frames 1");
    EXPECT_FALSE(rig.visible("parentalControlPanel"));
    EXPECT_FALSE(rig.state("isParentalControlPanelActive").get<bool>());
    EXPECT_TRUE(rig.links().empty());

    // Two fingers with the second lifted first: the first then ends alone and cancels.
    rig.ok("tap BookPanel.button_SendMail");
    // Waits a little over the one second that arms the gate, so that the cancel comes from the
    // order of the fingers and not from the delay.
    rig.ok("wait 1.1");
    rig.ok("touch down 0 300 900");
    rig.ok("touch down 1 700 900");
    rig.ok("frames 1");
    rig.ok("touch up 1");
    rig.ok("frames 1");
    rig.ok("touch up 0");
    rig.ok("frames 1");
    EXPECT_TRUE(rig.links().empty());
    EXPECT_FALSE(rig.visible("parentalControlPanel"));

    // Two fingers, the first lifted: exactly one mail.
    rig.ok("tap BookPanel.button_SendMail");
    rig.passGate();
    ASSERT_EQ(rig.links().size(), 1u);
    EXPECT_FALSE(rig.visible("parentalControlPanel"));
    EXPECT_TRUE(rig.visible("orderPage")) << "the order page stays with its values";
    // Further frames after the gesture must not send the same mail again.
    rig.ok("frames 5");
    EXPECT_EQ(rig.links().size(), 1u);

    // A second send composes anew.
    rig.ok("tap BookPanel.button_Increase");
    rig.ok("tap BookPanel.button_SendMail");
    rig.passGate();
    ASSERT_EQ(rig.links().size(), 2u);
    EXPECT_NE(rig.links()[0], rig.links()[1]);
    EXPECT_NE(PercentDecode(rig.links()[1].get<std::string>()).find("Broj komada: 2\r\n"), std::string::npos);
    EXPECT_EQ(rig.dm->storyPoints, 0) << "no drops are spent";
}

TEST(Sending, LeavingTheStoreClosesTheGateAndDropsTheWaitingMail) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(0);
    rig.fillDeliveryAndChoices();
    rig.ok("tap BookPanel.button_SendMail");
    // The gate is armed before leaving; otherwise the touches below would do nothing anyway.
    rig.ok("wait 1.1");
    rig.ok("call BookPanel.OnClickGoToMainMenu");
    EXPECT_FALSE(rig.state("isParentalControlPanelActive").get<bool>());
    // The same gesture that sends a mail when the gate is open: two fingers, the first one lifted.
    rig.ok("touch down 0 300 900");
    rig.ok("touch down 1 700 900");
    rig.ok("frames 1");
    rig.ok("touch up 0");
    rig.ok("frames 2");
    EXPECT_TRUE(rig.links().empty());
}

// No mail addressed to no one: the parent is told on the screen instead.
TEST(Sending, AnAddressSettingThatWouldChangeTheLinkOpensNoMailAndSaysSo) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    // In a mailto link a question mark ends the address and begins the header fields, so this
    // setting would add a second, hidden recipient to each order.
    rig.app.platform().settings["contactEmail"] = "narudzbe@example.com?bcc=someone@example.org";
    rig.openOrderPage(0);
    rig.fillDeliveryAndChoices();
    rig.ok("tap BookPanel.button_SendMail");
    rig.passGate();
    EXPECT_EQ(rig.links().size(), 0u);
    Json notice = rig.query("element BookPanel/Notice");
    EXPECT_TRUE(notice["visible"]) << notice;
    // Compared with the constant from the code, so the wording can change without touching this
    // test.
    EXPECT_EQ(notice["text"], std::string(bk::kNoRecipientNotice));
}

TEST(Sending, TheDiscountCodeNeverReachesTheLog) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(0);
    rig.fillDeliveryAndChoices();
    // Meant to lie above the threshold, so that the mail contains the code at all.
    rig.dm->storyPoints = 1000;
    rig.ok("tap BookPanel.button_SendMail");
    rig.passGate();
    ASSERT_EQ(rig.links().size(), 1u);
    // %23%23 is the escaped ## in front of the code. Without this check the search through the log
    // would also pass for a mail that had no code in it.
    ASSERT_NE(rig.links()[0].get<std::string>().find("%23%23KP30"), std::string::npos);
    for (const auto& line : rig.query("log")) {
        std::string s = line;
        // Searched without the leading ##, so the plain and the escaped form are both found.
        EXPECT_EQ(s.find("KP30"), std::string::npos) << s;
        // Catches a logged link as a whole, since its body would also carry the buyer's name and
        // address.
        EXPECT_EQ(s.find("body="), std::string::npos) << s;
    }
}

}  // namespace
