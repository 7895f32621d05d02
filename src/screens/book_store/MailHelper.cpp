/*
 * Composes the order texts that BookPanel::SendMail passes through MailBodyLines and into the mail
 * link; nothing is sent from here. Both composers append to one string from top to bottom, so the
 * order of the statements is the order of the mail. They share DeliveryPart for the buyer's data,
 * and the personalised one adds ParameterLines for the child's. Text values go through OneLine on
 * the way in, numbers through std::to_string. The one piece of state is discountCode_, which awake
 * must have read before a mail with a discount is composed.
 */
#include "screens/book_store/MailHelper.h"

#include "engine/scene/engine.h"
#include "engine/log.h"

namespace bk {

// Works in one pass over the bytes, with inRun remembering whether the previous character was a
// control. For "Ana\r\nIva" the \r writes a space and sets inRun, the \n writes nothing, and the
// result is "Ana Iva". Nothing is trimmed, so a text that begins or ends with a line break keeps a
// space there.
std::string OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inRun = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a plain char may be negative for bytes from 0x80 up, and c < 0x20
        // would then swallow the bytes of letters such as "š".
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool control = (c < 0x20 && c != '\t') || c == 0x7F;
        // U+0080..U+009F are C2 80..C2 9F in UTF-8.
        if (c == 0xC2 && i + 1 < text.size()) {
            unsigned char n = static_cast<unsigned char>(text[i + 1]);
            if (n >= 0x80 && n <= 0x9F) {
                control = true;
                // Skips the second byte, which belongs to the same character. For C2 A0, a
                // no-break space, the range test fails and both bytes are copied as they are.
                ++i;
            }
        }
        // A line break between two words keeps them two words.
        if (control && !inRun) out += ' ';
        inRun = control;
        if (!control) out += char(c);
    }
    return out;
}

// Offers the two composers by name. discountCode_ must stay out of this list, as its declaration
// demands.
void MailHelper::describe(Inspector& in) {
    in.op("ComposeMail", &MailHelper::ComposeMail)
        .op("ComposeMailPersonalizedOrder", &MailHelper::ComposeMailPersonalizedOrder);
}

// A missing or non-string setting leaves discountCode_ empty and the composers still work. The
// warning names the setting, and a found value must not be added to any log line.
void MailHelper::awake() {
    const Json& settings = engine().platform().settings;
    auto code = settings.find("discountCode");
    if (code != settings.end() && code->is_string()) {
        discountCode_ = code->get<std::string>();
    } else {
        Log::warning("Settings give no discountCode; order mails carry an empty code");
    }
}

// The delivery block that closes the order data in both mails. An empty value keeps its label, so
// the lines stay in the same places for whoever reads the order.
std::string MailHelper::DeliveryPart(const std::string& fullName, const std::string& address,
                                     const std::string& city, const std::string& email,
                                     const std::string& mobileNumber, const std::string& paymentOption,
                                     const std::string& deliverOption) const {
    std::string t = "Informacije potrebne za dostavu:<br/>";
    t += "- Ime i prezime: " + OneLine(fullName) + "<br/>";
    t += "- Adresa: " + OneLine(address) + "<br/>";
    t += "- Poštanski broj i grad: " + OneLine(city) + "<br/>";
    t += "- Email: " + OneLine(email) + "<br/>";
    t += "- Kontakt mobitel: " + OneLine(mobileNumber) + "<br/><br/>";
    // The two choices arrive already worded by PaymentMailText and DeliveryMailText. A choice not
    // made arrives as an empty text and leaves a bare dash.
    t += "Način plaćanja:<br/>- " + OneLine(paymentOption) + "<br/>";
    t += "Način dostave:<br/>- " + OneLine(deliverOption) + "<br/><br/>";
    return t;
}

// Prints the price as given, neither multiplied by the copies nor lowered by a discount: 2 copies
// with a totalPrice of 200 give "Broj komada: 2" and "Cijena: 200 kn".
std::string MailHelper::ComposeMail(const std::string& title, std::int32_t orderNumber, std::int32_t totalPrice,
                                    const std::string& fullName, const std::string& address,
                                    const std::string& city, const std::string& email,
                                    const std::string& mobileNumber, const std::string& paymentOption,
                                    const std::string& deliverOption, bool pointsDiscount,
                                    std::int32_t /*discountPrice: the shop settles it*/) {
    std::string t =
        "Dragi korisniče Bajkoline,<br/><br/>molimo da sve podatke provjerite još jednom prije nego "
        "pošaljete mail.<br/><br/><br/>";
    t += "Knjiga: " + OneLine(title) + "<br/><br/>";
    t += "Broj komada: " + std::to_string(orderNumber) + "<br/>";
    t += "Cijena: " + std::to_string(totalPrice) + " kn<br/><br/>";
    // BookPanel passes true here when the reader's story points reach the number the book asks
    // for. Without a configured code the label is printed with nothing after it.
    if (pointsDiscount) t += "Ako ima popust: " + discountCode_ + "<br/>";
    t += DeliveryPart(fullName, address, city, email, mobileNumber, paymentOption, deliverOption);
    return t;
}

// Writes the child's details, with a middle part that depends on the book. The values a book does
// not use are passed in all the same and ignored.
std::string MailHelper::ParameterLines(std::int32_t bookId, const std::string& childName,
                                       const std::string& momName, const std::string& dadName,
                                       const std::string& hairColor, const std::string& bestFriendName,
                                       const std::string& secondBestFriendName, const std::string& sport,
                                       const std::string& thought, const std::string& jobName,
                                       const std::string& foodName) const {
    std::string t = "- Ime djeteta: " + OneLine(childName) + "<br/>";
    t += "- Ime mame: " + OneLine(momName) + "<br/>";
    t += "- Ime tate: " + OneLine(dadName) + "<br/>";
    t += "- Boja kose: " + OneLine(hairColor) + "<br/>";
    // Book 2 prints sport, happy thought and food, the same extras its form must have filled; book
    // 1 prints the second best friend instead. The last line differs in the gender of the Croatian
    // verb.
    if (bookId == 2) {
        t += "- Najbolji prijatelj: " + OneLine(bestFriendName) + "<br/>";
        t += "- Najdraži sport: " + OneLine(sport) + "<br/>";
        t += "- Sretna misao: " + OneLine(thought) + "<br/>";
        t += "- Najdraža hrana: " + OneLine(foodName) + "<br/>";
        t += "- Što bi želio biti kad odraste: " + OneLine(jobName) + "<br/><br/>";
    } else {
        t += "- Ime najbolje prijateljice: " + OneLine(bestFriendName) + "<br/>";
        t += "- Ime 2. najbolje prijateljice: " + OneLine(secondBestFriendName) + "<br/>";
        t += "- Što bi željela biti kad odraste: " + OneLine(jobName) + "<br/><br/>";
    }
    return t;
}

// The parameters are a long row of strings that the compiler cannot tell apart, so a swapped pair
// would compile and print under the wrong label. Keep the call in
// BookPanel::ComposeMailPersonalized in step with any change here.
std::string MailHelper::ComposeMailPersonalizedOrder(
    std::int32_t bookId, const std::string& title, const std::string& childName, const std::string& momName,
    const std::string& dadName, const std::string& hairColor, const std::string& bestFriendName,
    const std::string& secondBestFriendName, const std::string& sport, const std::string& thought,
    const std::string& jobName, const std::string& dateOfBirth, std::int32_t orderNumber, std::int32_t totalPrice,
    const std::string& dedicatedTo, const std::string& fullName, const std::string& address,
    const std::string& city, const std::string& email, const std::string& mobileNumber,
    const std::string& paymentOption, const std::string& deliverOption, bool pointsDiscount,
    std::int32_t /*discountPrice: the shop settles it*/, const std::string& foodName,
    const std::string& childLastName) {
    // Must come before ParameterLines, whose else branch would write book 1's lines for any other
    // id.
    if (bookId != 1 && bookId != 2) return {};
    std::string t =
        "Dragi korisniče Bajkoline,<br><br>Molimo da, prije nego pošaljete mail, priložite FOTOGRAFIJE "
        "djeteta.<br/><br/>";
    // Opens the block the buyer is asked to leave unchanged. Its closing line comes after
    // DeliveryPart, so order data added later belongs between the two.
    t += "---- NE MIJENJATI NAKON OVOG ----<br/><br/>";
    t += "Knjiga: " + OneLine(title) + "<br/><br/>";
    t += "Parametri:<br/>";
    t += ParameterLines(bookId, childName, momName, dadName, hairColor, bestFriendName, secondBestFriendName,
                        sport, thought, jobName, foodName);
    t += "Broj komada: " + std::to_string(orderNumber) + "<br/>";
    t += "Cijena: " + std::to_string(totalPrice) + " kn<br/><br/>";
    if (pointsDiscount) t += "Ako ima popust: " + discountCode_ + "<br/><br/>";
    t += "Tekst posvete:<br/>- " + OneLine(dedicatedTo) + "<br/>";
    t += "- Datum rođenja djeteta: " + OneLine(dateOfBirth) + "<br/>";
    t += "- Prezime djeteta: " + OneLine(childLastName) + "<br/><br/>";
    t += DeliveryPart(fullName, address, city, email, mobileNumber, paymentOption, deliverOption);
    t += "---- DO OVDJE NE MIJENJATI ----<br/>";
    // Notes to the buyer about the photographs, placed below the closing marker because they are
    // not order data.
    t += "NAPOMENE:<br/>";
    t += "1. Molimo da još jednom provjerite podatke i pošaljite nam u privitku maila 3 fotografije lica "
         "djeteta kako bismo mogli personalizirati priču. Bitno je da je lice u krupnom kadru, da je dobro "
         "osvijetljeno te da je bez ikakvih sjena.<br/>";
    t += "2. DODATNA BESPLATNA OPCIJA - Moguće je poslati i fotografiju koja će biti na početku knjige - bilo "
         "koju fotografiju koju želite staviti kao uspomenu. Na njoj može biti samo dijete ili dijete sa svojim "
         "roditeljima, bakom i djedom, prijateljima… Najčešće je riječ o fotografiji djeteta s onim tko naručuje "
         "knjigu.<br/>";
    return t;
}

}  // namespace bk
