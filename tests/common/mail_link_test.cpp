/*
 * Checks the escaping of mail link text, the assembled link and the test for plain addresses. The
 * escaped body is decoded again by a small helper and compared with the original, so the round
 * trip is proved as well as the exact form.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/MailLink.h"

using namespace bk;

namespace {

// What a mail program does with the link's parts.
std::string PercentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A percent sign without two characters after it is copied as it is.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

TEST(MailLink, SpacesAreWrittenAsPercentTwentyAndLettersFromTheirUtf8Bytes) {
    EXPECT_EQ(MyEscapeURL("Kupnja knjige"), "Kupnja%20knjige");
    EXPECT_EQ(MyEscapeURL("Đurđa Čačić"), "%C4%90ur%C4%91a%20%C4%8Ca%C4%8Di%C4%87");
    EXPECT_EQ(MyEscapeURL("a+b"), "a%2Bb");
    EXPECT_EQ(MyEscapeURL("-_.~AZaz09"), "-_.~AZaz09");
}

TEST(MailLink, TheAddressStaysAsItIsAndEveryCharacterOfTheTextComesBack) {
    const std::string body = "Ime & prezime? #1 = 100% + <br/>\nЖ 日本 \"x\" 'y'";
    std::string link = MailLink("narudzbe@example.com", "Kupnja knjige", body);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    ASSERT_EQ(link.rfind("mailto:narudzbe@example.com?subject=Kupnja%20knjige&body=", 0), 0u);
    // The 6 skips "&body=" itself. No separator may remain in what follows, or the link would
    // split inside the text.
    std::string escaped = link.substr(link.find("&body=") + 6);
    EXPECT_EQ(escaped.find_first_of("&?#=+ \n"), std::string::npos);
    EXPECT_EQ(PercentDecode(escaped), body);
}

TEST(MailLink, OnlyAPlainAddressGoesIntoALinkUnescaped) {
    const std::pair<const char*, bool> cases[] = {
        {"bajkolin@example.com", true},
        {"ime.prezime+knjige@example.co.uk", true},
        {"", false},
        {"bajkolin", false},
        {"@example.com", false},
        {"bajkolin@", false},
        {"a@b@c.hr", false},
        {"a@b.hr?cc=c@d.hr", false},
        {"a@b.hr&bcc=c@d.hr", false},
        {"a@b.hr#x", false},
        {"a%40b@c.hr", false},
        {"a b@c.hr", false},
        {"a@b.hr\r\nBcc: x@y.z", false},
        {"a@b.hr,c@d.hr", false},
        {"\"a\"@b.hr", false},
    };
    for (auto [address, plain] : cases) EXPECT_EQ(IsPlainMailAddress(address), plain) << address;
}
